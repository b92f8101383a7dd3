/*
 * Registers a projector feature on the main camera and flips the projector's texture through
 * frames at fps. OnEnable starts the timer, Advance shows one frame per tick, and OnDisable stops
 * both.
 */
#include "render/environment/scene/ProjectorCom.h"

#include <string>

#include "platform/engine/base/Debug.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::ProjectorCom, ZEMBLE_FIELD(fps), ZEMBLE_FIELD(frames), ZEMBLE_FIELD(waterLevel))

namespace Vesk::Rendering {

void ProjectorCom::OnEnable() {
    // Kept across disables and freed only in OnDestroy.
    if (!feature_) feature_ = std::make_unique<SRP::ProjectorEx>(GetComponent<Zemble::Projector>());
    auto& features = SRP::Features::Instance();
    auto* camera = SRP::Cameras::GetMainCamera();
    const std::string name = FeatureName();
    if (name.empty())
        features.AddFeature(feature_.get(), camera, SRP::PassEvent::AfterRenderingOpaques, false);
    else
        features.AddFeature(feature_.get(), camera, SRP::PassEvent::AfterRenderingOpaques, name, false);

    projector_ = GetComponent<Zemble::Projector>();
    // A timer of 1/0 s, or one with nothing to show, would spin or divide by zero.
    if (frames.empty() || !(fps > 0)) {
        Zemble::Debug::LogWarningFormat("{0} {1}: needs at least one frame and fps above 0 (frames {2}, fps {3}); not animating",
                                        LogTag(), gameObject()->name(), frames.size(), fps);
        // The feature stays registered; only the animation is skipped.
        return;
    }
    // Shows a frame at once, since the timer waits before its first step; at 10 fps that is 0.1 s.
    Advance();
    StopTimer();
    // Passed as parameters, not captures: the coroutine keeps its parameters, while the temporary
    // lambda is gone after this statement.
    timer_ = StartCoroutine([](ProjectorCom* self, float interval) -> Zemble::Coroutine {
        for (;;) {
            co_yield Zemble::WaitForSeconds(interval);
            self->Advance();
        }
    }(this, 1.0f / fps));
}

void ProjectorCom::Advance() {
    if (frames.empty()) return;
    // Brings the index back in range if frames has shrunk: 5 with three frames becomes 2.
    index_ %= frames.size();
    if (projector_ && projector_->material) projector_->material->SetTexture("_Texture", frames[index_].get());
    index_ = (index_ + 1) % frames.size();
}

void ProjectorCom::StopTimer() {
    if (timer_) StopCoroutine(timer_);
    timer_ = {};
}

void ProjectorCom::OnDisable() {
    // A timer left running would keep flipping a projector nobody draws, and outlive us.
    StopTimer();
    if (feature_) SRP::Features::Instance().RemoveFeature(feature_.get());
}

void ProjectorCom::OnDestroy() {
    // Unregisters the feature before it is freed.
    OnDisable();
    feature_.reset();
}

} // namespace Vesk::Rendering
