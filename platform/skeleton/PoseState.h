#pragma once
// The skeletal runtime's animation state: tracks of playing animations, each a track entry,
// with callbacks when an entry starts, ends or fires an animation event.
#include <memory>
#include <string>

#include "platform/engine/base/NamedDelegate.h"

namespace Bones {

// A keyed event of an animation (its name and values).
class Event {
public:
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float time = 0;
};

class PoseTrack {
public:
    int trackIndex = 0;
    std::string animationName;
    bool loop = false;
    float trackTime = 0;
};

class PoseState {
public:
    using PoseTrackDelegate = Zemble::NamedDelegate<struct PoseTrackDelegateTag, void(PoseTrack* track)>;
    using PoseTrackEventDelegate = Zemble::NamedDelegate<struct PoseTrackEventDelegateTag, void(PoseTrack* track, Event* e)>;

    PoseTrackDelegate Start;
    PoseTrackDelegate Complete;
    PoseTrackEventDelegate OnEvent;
};

} // namespace Bones
