#pragma once
// Where a player's address points: a file path, "file://path", or "jar:file://archive!/entry"
// (an entry of a zip archive, as the application package's assets are). Any other scheme is
// refused. Reads the whole video into memory; runs on the player's worker.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zemble {

class VideoAddress {
public:
    // The bytes the address names, or null with the reason in `error`.
    static std::shared_ptr<const std::vector<uint8_t>> Read(const std::string& address, std::string& error);
    // The bound of a video read into memory (a setting).
    static inline uint64_t maxBytes = 1ull << 30;
};

} // namespace Zemble
