#pragma once
// An endless scrolling backdrop: three ground strips move towards the viewer and each strip past
// its threshold is put one strip length behind the strip it follows. The backdrop camera renders
// into a texture of the render pipeline that a raw image of the UI shows.
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderTexture.h"

namespace Zemble::UI {
class RawImage;
}

class LoopScene : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(LoopScene, Zemble::ScriptBehaviour)
public:
    float mSpeed = -10.0f;
    Zemble::Ref<Zemble::GameObject> s1, s2, s3;
    float offset1 = -18.0f, offset2 = -38.0f, offset3 = -58.0f;
    int width = 1334, height = 768;
    float ground_size = 38.0f;
    Zemble::Ref<Zemble::Camera> camera;

    // A fresh full-screen texture for the camera, shown on `image`; the one held is given back
    // first. Without an image nothing changes.
    void SwitchRt(Zemble::UI::RawImage* image);
    Zemble::RenderTexture* backdropTexture() const { return backdropTexture_.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ReleaseTexture();
    Zemble::Ref<Zemble::RenderTexture> backdropTexture_;
};
