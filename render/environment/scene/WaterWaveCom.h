#pragma once
// Plays one timed full-screen wave on the camera of its object at the scripts' request: the
// strength moves linearly from start to end over the duration, then the wave ends.
#include <memory>

#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "render/environment/features/WaterWave.h"

namespace Vesk::Rendering {

class WaterWaveCom : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(WaterWaveCom, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<Zemble::Shader> shader;  // serialised

    void StartWave(float startStrength, float endStrength, float duration, float size, float third);
    void StopWave();

    SRP::WaterWave* feature() const { return feature_.get(); }
    bool isWaving() const { return isWaving_; }
    float elapsed() const { return elapsed_; }

protected:
    void Update() override;
    void OnDisable() override { StopWave(); }
    void OnDestroy() override { StopWave(); }

private:
    std::unique_ptr<SRP::WaterWave> feature_;
    bool isWaving_ = false;
    float startStrength_ = 0, endStrength_ = 0, duration_ = 0, elapsed_ = 0;
};

} // namespace Vesk::Rendering
