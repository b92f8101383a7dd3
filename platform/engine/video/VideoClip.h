#pragma once
// A video clip asset: the container bytes as packed into a bundle, with the stream's facts.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/core/Object.h"

namespace Zemble {

class VideoClip : public Object {
public:
    static constexpr const char* kAssetType = "VideoClip";
    std::string TypeName() const override { return kAssetType; }

    // Null with the reason in `error` when the bytes hold no readable video.
    static VideoClip* Create(std::string name, std::vector<uint8_t> bytes, std::string& error);

    std::shared_ptr<const std::vector<uint8_t>> bytes() const { return bytes_; }
    uint32_t width = 0, height = 0;
    double frameRate = 0;
    uint64_t frameCount = 0;
    double length = 0;
    uint16_t audioTrackCount = 0;

    // Lets bundles load clips (called by the player's module once).
    static void RegisterAssetReader();

private:
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
};

} // namespace Zemble
