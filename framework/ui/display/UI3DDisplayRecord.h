#pragma once
// UI3DDisplayRecord: put (never saved) on each renderer object a display camera took over; it
// remembers the layer, visibility and main-texture mip-map bias from before and restores them
// once, when restored by hand or destroyed. Moving the object (or an ancestor) to a parent
// outside the display camera's own hierarchy destroys it.
#include "platform/engine/assets/Texture.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Renderer.h"

namespace Takrel {

class UI3DDisplayCamera;

class UI3DDisplayRecord : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UI3DDisplayRecord, Zemble::ScriptBehaviour)
public:
    static constexpr float kTakenMipMapBias = -5.0f;

    void Initialize(Zemble::Renderer* renderer, UI3DDisplayCamera* camera);
    void ManualDestroy();
    // Walks up from objectTransform: true when parentTransform is it or one of its ancestors.
    static bool IsParentOf(Zemble::Transform* objectTransform, Zemble::Transform* parentTransform);

    int layer = 0;
    bool visible = false;
    Zemble::Ref<Zemble::Renderer> attachRenderer;
    Zemble::Ref<UI3DDisplayCamera> displayCamera;
    Zemble::Ref<Zemble::Texture> texture;
    float oldMipMapBias = 0.0f;

protected:
    void OnDestroy() override;
    void OnTransformParentChanged() override;
};

} // namespace Takrel
