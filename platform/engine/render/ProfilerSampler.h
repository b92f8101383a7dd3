#pragma once
// ProfilerSampler: a named profiling sample. Begin and End bracket work; each Begin is recorded
// for the frame it falls in (name, nesting depth, and the time to its End), so tests and tools
// can read what was sampled in the current and the last frame. Samplers are cheap objects:
// callers make one per name and keep it. An End without its Begin does nothing.
#include <string>
#include <vector>

namespace Zemble {

struct ProfilerSample {
    std::string name;
    int depth = 0;            // samples open around it
    int frame = 0;            // Time::frameCount
    double milliseconds = 0;  // Begin to End; 0 while open
    bool open = true;
};

class ProfilerSampler {
public:
    explicit ProfilerSampler(std::string name);
    ~ProfilerSampler();
    ProfilerSampler(const ProfilerSampler&) = delete;
    ProfilerSampler& operator=(const ProfilerSampler&) = delete;

    const std::string& name() const { return name_; }
    void Begin();
    void End();
    bool isActive() const { return active_; }

    // Samplers made since the start (or the last Reset).
    static int createdCount();
    static const std::vector<ProfilerSample>& currentFrame();
    static const std::vector<ProfilerSample>& lastFrame();
    static void Reset();

private:
    std::string name_;
    bool active_ = false;
    double beganAt_ = 0;
    int frame_ = 0;
    size_t record_ = 0;  // index of this sampler's open record in its frame
};

} // namespace Zemble
