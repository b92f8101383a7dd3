/*
 * Descrambles asset files with a byte key and derives scrambled names for paths. SetKeyText comes
 * first, then InitEncryptKey, which parses the text and turns the switches on; with scrambling
 * off, paths come back unchanged and the file methods return empty or false. Files are read whole,
 * run through EncryptStream in memory, then returned as text or written out as a copy.
 */
#include "boot/EncryptMgr.h"

#include <charconv>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "boot/EncryptStream.h"
#include "boot/SafePath.h"
#include "boot/WordLibrary.h"
#include "platform/engine/base/FileReplacement.h"
#include "platform/engine/base/RegularFile.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/base/Format.h"

namespace fs = std::filesystem;

bool EncryptMgr::IS_OPEN_AB_SECRYPT = false;
std::vector<uint8_t> EncryptMgr::key_;
bool EncryptMgr::scramblingOn_ = false;
bool EncryptMgr::pathScramblingOn_ = false;
std::map<std::string, std::string> EncryptMgr::derivedOfPath_;
std::map<std::string, std::string> EncryptMgr::pathOfDerived_;

namespace {
std::string& keyText() {
    static std::string text; // the build setting: empty in this build
    return text;
}

// Takes a decimal number with spaces or tabs around it and an optional plus, so " +7 " gives 7. An
// empty part or "7x" is a format error, while "256" or "-1" is a range error.
uint8_t ParseByte(std::string_view part) {
    size_t b = part.find_first_not_of(" \t");
    size_t e = part.find_last_not_of(" \t");
    std::string_view digits = b == std::string_view::npos ? std::string_view() : part.substr(b, e - b + 1);
    // std::from_chars does not accept a leading plus.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    long long value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || end != digits.data() + digits.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
        throw Zemble::FormatException("Input string was not in a correct format.");
    if (ec == std::errc::result_out_of_range || value < 0 || value > 255)
        throw Zemble::ArgumentOutOfRangeException("Value was either too large or too small for an unsigned byte.");
    return static_cast<uint8_t>(value);
}

// A scrambled file, whole: a regular file only (opened without blocking on a FIFO), and no more
// than the streams' int counts take.
std::vector<uint8_t> ReadSource(const std::string& source) {
    try {
        return Zemble::RegularFile::Open(source, INT32_MAX).ReadAll();
    } catch (const Zemble::IOException& e) {
        throw Zemble::IOException("Could not open file \"" + source + "\": it " + e.what());
    }
}

bool WriteDescrambled(const std::string& source, const std::string& target, const std::vector<uint8_t>& key) {
    std::vector<uint8_t> bytes = ReadSource(source);
    std::string folder = fs::path(target).parent_path().generic_string();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    // Replaced whole: a copy that exists is a whole copy.
    EncryptStream::Apply(bytes, key);
    try {
        Zemble::FileReplacement::WriteWhole(target, bytes);
    } catch (const Zemble::IOException& e) {
        throw Zemble::IOException("Could not write file \"" + target + "\": it " + e.what());
    }
    return true;
}
} // namespace

void EncryptMgr::SetKeyText(std::string text) { keyText() = std::move(text); }
const std::string& EncryptMgr::KeyText() { return keyText(); }

void EncryptMgr::InitEncryptKey() {
    const std::string& text = keyText();
    if (text.empty()) {
        scramblingOn_ = false;
        return;
    }
    // Parsed before the switches are set, so a malformed text throws and leaves the former key and
    // switches in place.
    key_ = ParseKeyText(text);
    scramblingOn_ = true;
    pathScramblingOn_ = true;
}

std::vector<uint8_t> EncryptMgr::ParseKeyText(const std::string& text) {
    std::vector<uint8_t> key;
    size_t start = 0;
    // The test is <= so that a trailing comma yields one more, empty part: "1,2," throws instead
    // of passing as two bytes.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        key.push_back(ParseByte(std::string_view(text).substr(start, comma - start)));
        start = comma + 1;
    }
    return key;
}

// To turn off name scrambling alone, call this after InitEncryptKey, which sets it to true
// whenever there is a key text.
void EncryptMgr::SetIsEncryptPath(bool on) { pathScramblingOn_ = on; }
bool EncryptMgr::IsEncryptAsset() { return scramblingOn_; }
const std::vector<uint8_t>& EncryptMgr::Key() { return key_; }

std::string EncryptMgr::DerivePart(const std::string& part) {
    std::vector<uint8_t> b(part.begin(), part.end());
    EncryptStream::Apply(b, key_);
    std::string prefix = part;
    // A part shorter than four bytes, or one whose sum is 0, serves as its own prefix: "abc"
    // becomes "abc_abc".
    if (b.size() >= 4) {
        uint32_t s = 0;
        // Only full groups of four count: for 10 bytes j takes the values 4 and 8, and the last
        // two bytes are left out of the sum.
        for (size_t j = 4; j <= b.size(); j += 4)
            s += static_cast<uint32_t>(b[j - 1]) + 256u * b[j - 2] + 65536u * b[2];
        if (s != 0) prefix = WordLibrary::GetWord(static_cast<int32_t>(s));
    }
    return prefix + "_" + part;
}

std::string EncryptMgr::GetEncryptPath(const std::string& path) {
    if (!(pathScramblingOn_ && scramblingOn_)) return path;
    if (auto it = derivedOfPath_.find(path); it != derivedOfPath_.end()) return it->second;
    std::string result;
    size_t start = 0;
    for (size_t index = 0; start <= path.size(); ++index) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(start, slash - start);
        start = slash + 1;
        if (part.empty()) continue;
        // index also counts empty parts, so a leading slash is kept, while doubled slashes shrink
        // to one and a trailing slash is dropped.
        if (index != 0) result += '/';
        result += DerivePart(part);
    }
    derivedOfPath_[path] = result;
    // Two spellings such as "a/b" and "a//b" derive the same name. The clash is logged, the
    // reverse map keeps the first path, and the derived name is still returned.
    if (auto it = pathOfDerived_.find(result); it != pathOfDerived_.end() && it->second != path) {
        Zemble::Debug::LogError(Zemble::Format("[EncryptMgr]GetEncryptPath calc new path error! {0} {1} {2}", path, result, it->second));
    } else {
        pathOfDerived_[result] = path;
    }
    return result;
}

std::string EncryptMgr::ReadEncryptFile(const std::string& path) {
    std::error_code ec;
    // Empty also stands for an empty file, so the caller cannot tell the cases apart by the
    // result.
    if (!scramblingOn_ || !fs::is_regular_file(path, ec)) return {};
    std::vector<uint8_t> bytes = ReadSource(path);
    EncryptStream::Apply(bytes, key_);
    return std::string(bytes.begin(), bytes.end());
}

bool EncryptMgr::DecryptAssetBundle(const std::string& source, const std::string& target) {
    std::error_code ec;
    if (!scramblingOn_ || !fs::is_regular_file(source, ec)) return false;
    // An existing target is not compared with the source; after a source changes, the old copy
    // must be removed to get a new one.
    if (fs::exists(target, ec)) return true;
    std::string slashed = target;
    for (char& c : slashed)
        if (c == '\\') c = '/';
    return WriteDescrambled(source, slashed, key_);
}

std::string EncryptMgr::DecryptAgentAssets(const std::string& path) {
    std::error_code ec;
    std::string streaming = Zemble::Application::streamingAssetsPath();
    if (!scramblingOn_ || !fs::is_regular_file(path, ec) || path.rfind(streaming, 0) != 0) return {};
    std::string relative = path.substr(streaming.size());
    while (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
    // relative is joined to the target folder below, so a path that climbs out with ".." has to be
    // turned away before that.
    if (!SafePath::IsRelativeInside(relative)) {
        Zemble::Debug::LogError("[EncryptMgr]DecryptAgentAssets path leaves the streaming assets: " + path);
        return {};
    }
    std::string target = Zemble::Application::persistentDataPath() + "/AgentAssets/" + relative;
    if (fs::exists(target, ec)) return target;
    WriteDescrambled(path, target, key_);
    return target;
}

// The path maps are cleared along with the key because the derived names depend on it. The key
// text stays, so InitEncryptKey can load it again.
void EncryptMgr::Reset() {
    key_.clear();
    scramblingOn_ = false;
    pathScramblingOn_ = false;
    IS_OPEN_AB_SECRYPT = false;
    derivedOfPath_.clear();
    pathOfDerived_.clear();
}
