/*
 * Scrolls three ground strips in a ring and manages the texture the backdrop camera draws into.
 * Each update moves the strips first and then recycles them, s1 behind s3, s2 behind s1 and s3
 * behind s2. SwitchRt borrows the texture from the pipeline's manager, and ReleaseTexture returns
 * it on the next switch or on destruction.
 */
#include "scene/LoopScene.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/RawImage.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "render/pipeline/driver/SRPManager.h"

ZEMBLE_REGISTER_COMPONENT(LoopScene, ZEMBLE_FIELD(mSpeed), ZEMBLE_FIELD(s1), ZEMBLE_FIELD(s2), ZEMBLE_FIELD(s3),
                          ZEMBLE_FIELD(offset1), ZEMBLE_FIELD(offset2), ZEMBLE_FIELD(offset3), ZEMBLE_FIELD(width),
                          ZEMBLE_FIELD(height), ZEMBLE_FIELD(ground_size), ZEMBLE_FIELD(camera))

namespace {

// The new place is measured from the leader, not from the strip's own position, so overshooting
// the threshold leaves no gap. With threshold -18 and length 38, a strip at z -18.5 whose leader
// is at 20 goes to 58.
void Recycle(Zemble::GameObject* strip, float threshold, Zemble::GameObject* leader, float length) {
    if (!strip || !leader) return;
    Zemble::Transform* t = strip->transform();
    Zemble::Vector3 p = t->localPosition();
    if (p.z > threshold) return;
    p.z = leader->transform()->localPosition().z + length;
    t->SetLocalPosition(p);
}

} // namespace

void LoopScene::Update() {
    // Negative speed moves the strips backwards along their own z axis: -10 over 0.1 seconds is a
    // step of -1.
    const float step = mSpeed * Zemble::Time::deltaTime();
    for (Zemble::GameObject* strip : {s2.get(), s1.get(), s3.get()}) {
        if (strip) strip->transform()->Translate(Zemble::Vector3::forward * step, Zemble::Space::Self);
    }
    Recycle(s1.get(), offset1, s3.get(), ground_size);
    Recycle(s2.get(), offset2, s1.get(), ground_size);
    Recycle(s3.get(), offset3, s2.get(), ground_size);
}

void LoopScene::SwitchRt(Zemble::UI::RawImage* image) {
    if (!image) {
        Zemble::Debug::LogError("LoopScene.SwitchRt: no raw image to show the backdrop on.", this);
        return;
    }
    ReleaseTexture();
    using namespace Vesk::Rendering::SRP;
    backdropTexture_ = SRPManager::Instance().GetTemporaryRT(static_cast<float>(RtDimensionSize::Full), 16,
                                                             Zemble::RenderTextureFormat::RGB111110Float);
    image->SetTexture(backdropTexture_.get());
    if (camera) camera->targetTexture = backdropTexture_.get();
}

void LoopScene::ReleaseTexture() {
    if (!backdropTexture_) return;
    // The camera is detached before the texture goes back, and only if it still draws into this
    // one.
    if (camera && camera->targetTexture.get() == backdropTexture_.get()) camera->targetTexture = nullptr;
    // Through the manager, so its list of textures handed out holds no stale entry.
    Vesk::Rendering::SRP::SRPManager::Instance().ReleaseTemporaryRT(backdropTexture_.get());
    // Makes a further call return at once, so the texture is not given back twice.
    backdropTexture_ = nullptr;
}

void LoopScene::OnDestroy() { ReleaseTexture(); }
