/*
 * Builds clip assets from container bytes and registers that as the bundles' reader for the type.
 * Create has VideoDecoder probe the bytes before it makes the object, so bytes that cannot be
 * opened leave no clip behind.
 */
#include "platform/engine/video/VideoClip.h"

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/video/VideoDecoder.h"

namespace Zemble {

VideoClip* VideoClip::Create(std::string name, std::vector<uint8_t> bytes, std::string& error) {
    auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    VideoDecoder::Facts facts;
    if (!VideoDecoder::Probe(shared, facts, error)) return nullptr;
    auto* clip = Object::Create<VideoClip>();
    clip->SetName(std::move(name));
    clip->bytes_ = std::move(shared);
    clip->width = static_cast<uint32_t>(facts.width);
    clip->height = static_cast<uint32_t>(facts.height);
    clip->frameRate = facts.frameRate;
    clip->frameCount = static_cast<uint64_t>(facts.frameCount);
    // In seconds: 300 frames at 25 per second give 12. An unknown rate (0) gives length 0 instead
    // of a division by zero.
    clip->length = facts.frameRate > 0 ? static_cast<double>(facts.frameCount) / facts.frameRate : 0.0;
    clip->audioTrackCount = static_cast<uint16_t>(facts.audioTracks);
    return clip;
}

void VideoClip::RegisterAssetReader() {
    // The static's initialiser runs once, so repeated calls register a single reader.
    static const bool registered = [] {
        AssetBundle::RegisterAssetReader(kAssetType, [](const std::vector<uint8_t>& bytes, std::string& error) -> Object* {
            return Create("", bytes, error);
        });
        return true;
    }();
    (void)registered;
}

namespace {
[[maybe_unused]] const bool kReaderRegistered = (VideoClip::RegisterAssetReader(), true);
}

} // namespace Zemble
