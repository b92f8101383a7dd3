/*
 * Plays a tile sheet by writing the current row and column to a material in fixed steps. OnEnable
 * picks the material, turns the keyword on and resets the cycle state that FixedUpdate advances.
 * OnDisable hands the shared materials back in play mode, or turns the keyword off outside it, and
 * drops the material, which also stops FixedUpdate.
 */
#include "actors/components/UVAnimation.h"

#include "platform/engine/core/ValueCodecs.h"
#include <algorithm>
#include <cmath>

#include "render/materials/MaterialMgr.h"
#include "render/materials/OptimizeShaderKeywordAsset.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Time.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UVAnimation, ZEMBLE_FIELD(material), ZEMBLE_FIELD(tiles), ZEMBLE_FIELD(frameControl),
                          ZEMBLE_FIELD(frameOverTime), ZEMBLE_FIELD(cycles), ZEMBLE_FIELD(duration))

namespace Takrel {

namespace {
int FrameAnimCtrl() {
    static const int id = Zemble::Shader::PropertyToID("_FrameAnimCtrl");
    return id;
}
int FrameAnimCurrent() {
    static const int id = Zemble::Shader::PropertyToID("_FrameAnimCurrent");
    return id;
}
} // namespace

void UVAnimation::UpdateFrameOverTimeCurve() { frameOverTime = Zemble::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, tiles.x * tiles.y); }

void UVAnimation::OnEnable() {
    renderer_ = GetComponent<Zemble::Renderer>();
    Zemble::Renderer* renderer = renderer_.get();
    // In play mode the object gets a cloned material, so its frame values do not reach other users
    // of the shared one.
    material = Zemble::Application::isPlaying() ? MaterialMgr::Instance().GetClonedMaterial(renderer)
                                                : MaterialMgr::Instance().GetSharedMaterial(renderer);
    Zemble::Material* m = material.get();
    if (!m) return;
    if (frameOverTime.length() == 0) UpdateFrameOverTimeCurve();
    OptimizeShaderKeywordAsset::EnableKeyword(m, kKeyword);
    finished = false;
    cycleCount = 0;
    cycleTime = 0.0f;
    // The duration covers all cycles together: 3 seconds over 2 cycles gives 1.5 seconds each.
    // With cycles below 1 it is the length of one cycle, and the animation repeats without end.
    cycleDuration = cycles >= 1 ? duration / static_cast<float>(cycles) : duration;
}

void UVAnimation::OnDisable() {
    if (Zemble::Application::isPlaying()) {
        if (Zemble::Renderer* renderer = renderer_.get()) MaterialMgr::Instance().ResumeSharedMaterials(renderer);
    } else if (Zemble::Material* m = material.get()) {
        OptimizeShaderKeywordAsset::DisableKeyword(m, kKeyword);
    }
    material = nullptr;
    frameOverTime = Zemble::AnimationCurve();
}

void UVAnimation::FixedUpdate() {
    Zemble::Material* m = material.get();
    if (!m || frameOverTime.length() == 0 || finished) return;
    // A cycle length of 0 fails this test, so the division below never sees it.
    if (cycleTime < cycleDuration) {
        cycleTime += Zemble::Time::fixedDeltaTime();
        const float tileCount = tiles.x * tiles.y;
        float frame = std::floor(frameOverTime.Evaluate(cycleTime / cycleDuration));
        // The curve's end (and a step past the cycle's end) reach tiles.x * tiles.y, one past the
        // last tile, which would show the first row of the next sheet: stay on the last tile.
        frame = std::clamp(frame, 0.0f, std::max(tileCount - 1.0f, 0.0f));
        // With tiles of 4 by 2, frame 6 gives row 1 and column 2.
        const float row = std::floor(frame / tiles.x);
        const float column = std::floor(frame - tiles.x * row);
        currentFrame = Zemble::Vector4(row, column, 0.0f, 0.0f);
        frameControl = Zemble::Vector4(tiles.x, tiles.y, 1.0f / tiles.x, 1.0f / tiles.y);
        m->SetVector(FrameAnimCtrl(), frameControl);
        m->SetVector(FrameAnimCurrent(), currentFrame);
        return;
    }
    // The step that finds the cycle over writes no frame, so the last one written stays on the
    // material.
    cycleTime = 0.0f;
    ++cycleCount;
    if (cycles > 0 && cycleCount >= cycles) finished = true;
}

} // namespace Takrel
