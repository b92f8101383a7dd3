#pragma once
// Time: the engine's clocks, as seen by code during a frame. Set by the frame loop at the start
// of each frame from the engine's clock (Engine::SetClock).
//
// deltaTime = min(real elapsed, maximumDeltaTime) * timeScale; unscaledDeltaTime is the same
// without the scale; time and unscaledTime add them up frame by frame; realtimeSinceStartup is
// read from the clock at each call; frameCount counts frames begun (the first frame is 1);
// timeSinceLevelLoad is game time since the last single scene load.
namespace Zemble {

class Time {
public:
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float timeSinceLevelLoad() { return static_cast<float>(time_ - levelLoadTime_); }
    static int frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    // Negative values are refused (ArgumentException); 0 pauses game time.
    static void SetTimeScale(float scale);
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float seconds);
    // The fixed step: each frame, before Update, as many steps of fixedDeltaTime run as the
    // scaled time accumulated since holds (the rest carries over). Inside a step deltaTime is
    // fixedDeltaTime and inFixedTimeStep is true; fixedTime is game time at the last step.
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    // Values of 0 or less (or not finite) are refused (ArgumentException).
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static double fixedTimeAsDouble() { return fixedTime_; }
    static bool inFixedTimeStep() { return inFixedTimeStep_; }

    // Engine use: a single scene load happened now.
    static void MarkLevelLoad() { levelLoadTime_ = time_; }

private:
    friend class Engine;
    static void Reset();
    static void BeginFrame(double realElapsed);
    // Begins the next fixed step of this frame, if the accumulated time holds one.
    static bool BeginFixedStep();
    static void EndFixedSteps();
    static inline double fixedTime_ = 0;
    static inline double fixedAccumulator_ = 0;
    static inline float frameDeltaTime_ = 0;
    static inline bool inFixedTimeStep_ = false;

    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double levelLoadTime_ = 0;
    static inline int frameCount_ = 0;
    static inline float timeScale_ = 1;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline float fixedDeltaTime_ = 0.02f;
};

} // namespace Zemble
