#pragma once
// Fades a listed set of renderers out to transparent, or in from transparent, over a given
// time through their property blocks, showing each item's fade material meanwhile, then calls
// the callback once. Starting the opposite fade finishes the running one at once.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/render/Renderer.h"

class ActorFadeout : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ActorFadeout, Zemble::ScriptBehaviour)
public:
    struct RenderItem {
        Zemble::Ref<Zemble::Renderer> renderer;
        Zemble::Ref<Zemble::Material> materal;
        std::shared_ptr<Zemble::MaterialPropertyBlock> propertyBlock;  // made on first use
    };

    void Fadeout(float seconds, std::function<void()> callback);
    void Fadein(float seconds, std::function<void()> callback);
    bool IsFading() const { return fadeoutTime >= 0.0f || fadeinTime >= 0.0f; }

    // Serialised.
    std::vector<RenderItem> renderList;

protected:
    void Update() override;

private:
    void SetColor(const Zemble::Color& color);
    void ShowFadeMaterials();
    static void CallOnce(std::function<void()>& callback);

    float fadeoutTime = -1.0f;
    float fadeoutDuration = -1.0f;
    float fadeinTime = -1.0f;
    float fadeinDuration = -1.0f;
    std::function<void()> fadeoutCallback;
    std::function<void()> fadeinCallback;
};
