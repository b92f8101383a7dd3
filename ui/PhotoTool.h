#pragma once
// Photo helpers of the game UI. Main thread only.
#include "platform/engine/assets/Texture2D.h"

class PhotoTool {
public:
    static constexpr int kMinFrameSize = 200;
    static constexpr int kCorner = 100;
    static constexpr int kMargin = 10;

    // The picture in a frame: the picture itself when the frame is null or narrower or lower
    // than 200 pixels; otherwise a new texture (the caller owns it) 20 pixels wider and higher,
    // with the picture at (10, 10) and the frame's 100 x 100 corner blocks and its edge bands
    // (repeated along the sides) alpha-blended over it. A null picture raises
    // ArgumentNullException.
    static Zemble::Texture2D* AddFrame(Zemble::Texture2D* picture, Zemble::Texture2D* frame);
};
