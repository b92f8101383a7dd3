#pragma once
// Raises FPSEvent with the average frame rate of every sampling window (5 s by default). A
// frame counts at most ThresholdDeltaTime (0.1 s), so a hitch lowers the rate less than wall
// time would. Handlers may be added and removed from any thread.
#include "platform/engine/base/Event.h"
#include "platform/engine/core/ScriptBehaviour.h"

class FPSSampler : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(FPSSampler, Zemble::ScriptBehaviour)
public:
    float SamplePeriod() const { return samplePeriod_; }
    // Applies from the next restart of the window.
    void SetSamplePeriod(float seconds) { samplePeriod_ = seconds; }
    float ThresholdDeltaTime() const { return thresholdDeltaTime_; }
    void SetThresholdDeltaTime(float seconds) { thresholdDeltaTime_ = seconds; }

    Zemble::Event<int> FPSEvent;

    // The rate a window reports: frames over summed time, to the nearest integer, halves to even.
    static int RateOf(int frames, float seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    float samplePeriod_ = 5;
    float thresholdDeltaTime_ = 0.1f;
    float remaining_ = 5;
    float accumulated_ = 0;
    int frames_ = 0;
};
