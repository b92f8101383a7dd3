#pragma once
// Makes a clickable object play the sound its template names. Every click sound goes through
// the one process-wide hook OnClick (the sound's bundle and asset names); start-up points it
// at the scripts. Without a hook, or without a sound, a click plays nothing. The object's
// interactable state is not consulted.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/assets/AssetIDFieldCodec.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/EventInterfaces.h"

class ClickSound : public Zemble::ScriptBehaviour, public Zemble::EventSystems::IPointerClickHandler {
    ZEMBLE_COMPONENT(ClickSound, Zemble::ScriptBehaviour)
public:
    using ClickDelegate = std::function<void(const std::string& bundleName, const std::string& assetName)>;
    using ClickHook = ClickDelegate;
    static inline ClickDelegate OnClick;

    static void Play(const std::string& bundleName, const std::string& assetName) {
        if (OnClick) OnClick(bundleName, assetName);
    }

    void OnPointerClick(Zemble::EventSystems::PointerEventData& eventData) override;

    // The audio asset.
    Takrel::AssetID audioAsset;
};
