#pragma once
// Small test videos encoded with libavcodec (implemented in tests/platform/engine/video; a test
// program adds that source to use it): `frames` frames of `width` × `height` at `fps`,
// frame i filled with the grey level (i * 37) % 256, in an MP4 container.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

std::vector<uint8_t> EncodeTestVideo(int frames, int fps, int width = 16, int height = 16);
// The grey level of frame i.
inline int TestVideoLevel(int64_t frame) { return static_cast<int>((frame * 37) % 256); }
// Its red, green and blue once decoded: the grey is stored as limited-range luma.
inline int TestVideoRgb(int64_t frame) {
    const int y = std::clamp(TestVideoLevel(frame), 16, 235);
    return (y - 16) * 255 / 219;
}

} // namespace testsupport
