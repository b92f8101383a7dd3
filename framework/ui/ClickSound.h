#pragma once
// Makes a clickable object play the sound its template names. Every click sound goes through
// the one process-wide entry onClick of the UI framework's services (the sound's bundle and
// asset names); start-up points it at the scripts. Without it, or without a sound, a click
// plays nothing. The object's interactable state is not consulted.
#include <string>

#include <nlohmann/json.hpp>

#include "framework/assets/AssetIDFieldCodec.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/EventInterfaces.h"

class ClickSound : public Zemble::ScriptBehaviour, public Zemble::EventSystems::IPointerClickHandler {
    ZEMBLE_COMPONENT(ClickSound, Zemble::ScriptBehaviour)
public:
    static void Play(const std::string& bundleName, const std::string& assetName);

    void OnPointerClick(Zemble::EventSystems::PointerEventData& eventData) override;

    // The audio asset.
    Takrel::AssetID audioAsset;
};
