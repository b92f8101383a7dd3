#pragma once
// Photo helpers of the game UI. Main thread only.
#include "platform/engine/assets/Texture2D.h"

class PhotoTool {
public:
    static constexpr int kMinFrameSize = 200;
    static constexpr int kCorner = 100;
    static constexpr int kMargin = 10;
    // The frame row (side bands) and column (top and bottom bands) that the bands repeat.
    static constexpr int kBand = 101;

    // The picture in a frame: the picture itself when the frame is null or narrower or lower
    // than 200 pixels; otherwise a new texture (the caller owns it, not uploaded) 20 pixels
    // wider and higher, with the picture at (10, 10) and the frame's 100 x 100 corner blocks
    // alpha-blended over it; side bands (the frame's row 101 repeated) only for pictures higher
    // than 180, top and bottom bands (its column 101) only for pictures wider than 180. A null
    // picture raises ArgumentNullException.
    static Zemble::Texture2D* AddFrame(Zemble::Texture2D* picture, Zemble::Texture2D* frame);
};
