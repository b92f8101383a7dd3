#pragma once
// The shared do-nothing controller, returned whenever a play plays nothing: never playing, no
// time left, no wait object, every operation without effect.
#include "framework/core/IAudioController.h"

namespace Takrel {

class AudioDummyController final : public IAudioController {
public:
    // The one shared instance, made on first use.
    static const std::shared_ptr<AudioDummyController>& Default();

    bool IsPlaying() const override { return false; }
    std::shared_ptr<Zemble::CustomYieldInstruction> WaitFinish() override { return nullptr; }
    void Stop() override {}
    float LeftTime() const override { return 0.0f; }
    void SetPosition(const Zemble::Vector3&) override {}
    void SetTransform(Zemble::Transform*) override {}
    void Play() override {}
    void Update() override {}
    void FinshAudio() override {}
    std::string ToString() const override { return "Takrel.AudioDummyController"; }

private:
    struct Token {};

public:
    explicit AudioDummyController(Token) {}
};

} // namespace Takrel
