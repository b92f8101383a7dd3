#include "platform/engine/video/VideoAddress.h"
#include "platform/engine/base/RegularFile.h"
#include "platform/engine/base/Errors.h"

#include <filesystem>
#include <string_view>

#include "platform/engine/assets/ZipReader.h"

namespace Zemble {

namespace {

std::shared_ptr<const std::vector<uint8_t>> ReadFile(const std::string& path, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot open video file: " + path;
        return nullptr;
    }
    // Checked before reading, so an oversized file is refused without allocating for it. ReadWhole
    // gets the same bound, as the file can change in between.
    if (size > VideoAddress::maxBytes) {
        error = "video file too large: " + path;
        return nullptr;
    }
    try {
        return std::make_shared<std::vector<uint8_t>>(RegularFile::ReadWhole(path, VideoAddress::maxBytes));
    } catch (const IOException& e) {
        error = "cannot read video file: " + path + ": it " + e.what();
        return nullptr;
    }
}

} // namespace

std::shared_ptr<const std::vector<uint8_t>> VideoAddress::Read(const std::string& address, std::string& error) {
    constexpr std::string_view kFile = "file://";
    constexpr std::string_view kJar = "jar:file://";
    std::string_view a = address;
    if (a.empty()) {
        error = "no video address";
        return nullptr;
    }
    if (a.starts_with(kJar)) {
        a.remove_prefix(kJar.size());
        const size_t bang = a.find('!');
        if (bang == std::string_view::npos) {
            error = "no archive entry in the address: " + address;
            return nullptr;
        }
        const std::string archive(a.substr(0, bang));
        std::string entry(a.substr(bang + 1));
        while (!entry.empty() && entry.front() == '/') entry.erase(0, 1);
        auto zip = ZipReader::OpenFile(archive, error);
        if (!zip) return nullptr;
        auto bytes = std::make_shared<std::vector<uint8_t>>();
        if (!zip->Read(entry, *bytes, error, maxBytes)) return nullptr;
        return bytes;
    }
    if (a.starts_with(kFile)) return ReadFile(std::string(a.substr(kFile.size())), error);
    // Any other "scheme://" (http, content ...) is not something a player here can open.
    const size_t colon = a.find("://");
    if (colon != std::string_view::npos) {
        error = "unsupported video address: " + address;
        return nullptr;
    }
    // No scheme at all: the address is used as a path as it stands.
    return ReadFile(address, error);
}

} // namespace Zemble
