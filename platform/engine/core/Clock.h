#pragma once
// The clock the frame loop reads real time from. Production runs on SystemClock; tests use
// SteppedClock and advance it themselves.
#include <chrono>

namespace Zemble {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds from an arbitrary origin, never decreasing.
    virtual double Now() const = 0;
};

class SystemClock final : public Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

class SteppedClock final : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) {
        if (seconds > 0) now_ += seconds;
    }

private:
    double now_ = 0.0;
};

} // namespace Zemble
