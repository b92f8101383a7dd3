#pragma once
// Video: a clip asset and the component that plays one.
#include <string>

#include "platform/engine/core/Behaviour.h"

namespace Zemble {

class VideoClip : public Object {
public:
    std::string TypeName() const override { return "VideoClip"; }
    double length = 0;
};

class VideoPlayer : public Behaviour {
    ZEMBLE_COMPONENT(VideoPlayer, Behaviour)
public:
    VideoClip* clip = nullptr;
    std::string url;
    bool isPlaying() const { return playing_; }
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }

private:
    bool playing_ = false;
};

} // namespace Zemble
