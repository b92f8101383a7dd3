/*
 * Records timed samples into one process-wide state that keeps two frames. Begin appends a record
 * and remembers its index and frame, and End fills in that record. There is no locking, so
 * samplers have to be used from one thread.
 */
#include "platform/engine/render/ProfilerSampler.h"

#include <chrono>

#include "platform/engine/core/Time.h"

namespace Zemble {
namespace {
struct State {
    int created = 0;
    int frame = -1;
    int depth = 0;
    std::vector<ProfilerSample> current, last;
};
// The first sampler's constructor creates the state, so it outlives samplers with static lifetime.
State& state() {
    static State s;
    return s;
}
// Moves to the frame being run: the old current frame becomes the last.
void Rotate() {
    State& s = state();
    int now = Time::frameCount();
    if (now == s.frame) return;
    // Samples survive as the last frame only when frames are consecutive: from 7 to 8 they move
    // over, from 7 to 9 the list is empty.
    s.last = now == s.frame + 1 ? std::move(s.current) : std::vector<ProfilerSample>{};
    s.current.clear();
    s.frame = now;
}
double Now() { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
} // namespace

ProfilerSampler::ProfilerSampler(std::string name) : name_(std::move(name)) { ++state().created; }

ProfilerSampler::~ProfilerSampler() {
    if (active_) End();
}

void ProfilerSampler::Begin() {
    Rotate();
    State& s = state();
    if (active_) End();  // a sampler is open once at a time
    ProfilerSample sample;
    sample.name = name_;
    sample.depth = s.depth++;
    sample.frame = s.frame;
    record_ = s.current.size();
    s.current.push_back(std::move(sample));
    frame_ = s.frame;
    beganAt_ = Now();
    active_ = true;
}

void ProfilerSampler::End() {
    if (!active_) return;
    active_ = false;
    State& s = state();
    // Reset may have zeroed the depth while this sampler was open.
    if (s.depth > 0) --s.depth;
    Rotate();
    // A sample that began in an earlier frame keeps its record there.
    if (frame_ != s.frame) return;
    // Reset may also have emptied the list.
    if (record_ < s.current.size()) {
        s.current[record_].milliseconds = Now() - beganAt_;
        s.current[record_].open = false;
    }
}

int ProfilerSampler::createdCount() { return state().created; }
const std::vector<ProfilerSample>& ProfilerSampler::currentFrame() {
    Rotate();
    return state().current;
}
const std::vector<ProfilerSample>& ProfilerSampler::lastFrame() {
    Rotate();
    return state().last;
}

void ProfilerSampler::Reset() {
    State& s = state();
    s.created = 0;
    s.depth = 0;
    s.frame = -1;
    s.current.clear();
    s.last.clear();
}

} // namespace Zemble
