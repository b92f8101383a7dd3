/*
 * Keeps typed key and value pairs in memory and stores them as a JSON file in the persistent data
 * folder. Calls that touch the values open a Session, which locks the single Store, and except for
 * Reload they go through Ready, which loads the file on first use or after the folder has changed.
 * A change marks the store dirty and raises a counter; the file is written only by Save, or when
 * Ready leaves the old folder.
 */
#include "platform/engine/core/PlayerPrefs.h"

#include <atomic>
#include <cstdint>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Application.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/base/FileReplacement.h"
#include "platform/engine/base/RegularFile.h"
#include "platform/engine/base/Utf16.h"

namespace Zemble {

namespace {

// Preferences are small; a larger file is no preferences file.
constexpr std::uint64_t kMaxFileBytes = 64u << 20;

// Bumped by every change; the engine compares it at the end of each frame.
std::atomic<std::uint64_t> changeCount{0};

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

// The mutex guards the other members. While loaded is set, path names the file the values came
// from, and dirty says that they have changed since they were loaded or saved.
struct Store {
    std::mutex mutex;
    // std::less<> lets find take a string_view without building a string for each lookup.
    std::map<std::string, Value, std::less<>> values;
    bool loaded = false;
    bool dirty = false;
    std::string path; // the file the values belong to
};
Store& store() {
    static Store s;
    return s;
}

constexpr int kFormatVersion = 1;

// Two digits per byte, high half first: byte 0xE9 becomes "e9". Reading the bytes as unsigned char
// keeps those from 0x80 up from giving a negative index.
std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}
// Refuses an odd length and a pair that is not wholly hexadecimal: for "4g" the parser stops after
// the 4, short of the pair's end. After a failure out may hold the bytes decoded so far, so the
// result must be checked.
bool Unhex(std::string_view hex, std::string& out) {
    if (hex.size() % 2) return false;
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned v = 0;
        auto r = std::from_chars(hex.data() + i, hex.data() + i + 2, v, 16);
        if (r.ec != std::errc() || r.ptr != hex.data() + i + 2) return false;
        out.push_back(static_cast<char>(v));
    }
    return true;
}

// Texts that are not UTF-8 (the JSON writer refuses them) are kept as hexadecimal.
void PutText(Json& entry, const char* name, const std::string& text) {
    if (Utf16::IsValidUtf8(text)) entry[name] = text;
    else entry[std::string(name) + "Hex"] = Hex(text);
}
bool GetText(const Json& entry, const char* name, std::string& out) {
    // The plain name is tried first, then the one PutText uses for hexadecimal, such as "keyHex".
    if (auto it = entry.find(name); it != entry.end() && it->is_string()) {
        out = it->get<std::string>();
        return true;
    }
    if (auto it = entry.find(std::string(name) + "Hex"); it != entry.end() && it->is_string())
        return Unhex(it->get_ref<const std::string&>(), out);
    return false;
}

// JSON has no numbers for these three values, so they are written as texts that JsonFloat turns
// back. Widening to double is exact, so 0.1f is read back as the same float.
Json FloatJson(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(f);
}
bool JsonFloat(const Json& j, float& out) {
    if (j.is_number()) {
        out = static_cast<float>(j.get<double>());
        return true;
    }
    if (!j.is_string()) return false;
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN") out = std::nanf("");
    else if (s == "Infinity") out = INFINITY;
    else if (s == "-Infinity") out = -INFINITY;
    else return false;
    return true;
}

std::string Serialise(const std::map<std::string, Value, std::less<>>& values) {
    Json entries = Json::array();
    // The map is sorted by key, so equal contents give the same text.
    for (const auto& [key, value] : values) {
        Json e = Json::object();
        PutText(e, "key", key);
        if (auto* i = std::get_if<int>(&value)) {
            e["type"] = "int";
            e["value"] = *i;
        } else if (auto* f = std::get_if<float>(&value)) {
            e["type"] = "float";
            e["value"] = FloatJson(*f);
        } else {
            e["type"] = "string";
            PutText(e, "value", std::get<std::string>(value));
        }
        entries.push_back(std::move(e));
    }
    Json doc = {{"format", kFormatVersion}, {"entries", std::move(entries)}};
    return doc.dump(1, '\t') + "\n";
}

// Parses a whole file; false on anything malformed (nothing partial is kept).
bool Parse(const std::string& text, std::map<std::string, Value, std::less<>>& out, std::string& why) {
    // The last argument turns parse exceptions off; a failure shows as a discarded document
    // instead.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = "not valid JSON";
        return false;
    }
    if (!doc.is_object() || !doc.contains("entries") || !doc["entries"].is_array()) {
        why = "no entry list";
        return false;
    }
    // Filled apart from out, which is replaced only after the last entry has passed. When a key
    // occurs twice, the later entry wins.
    std::map<std::string, Value, std::less<>> values;
    for (const auto& e : doc["entries"]) {
        std::string key;
        if (!e.is_object() || !GetText(e, "key", key) || !e.contains("type") || !e["type"].is_string()) {
            why = "malformed entry";
            return false;
        }
        const auto& type = e["type"].get_ref<const std::string&>();
        auto v = e.find("value");
        if (type == "int" && v != e.end() && v->is_number_integer()) {
            // Read at 64 bits before the range test, so 2147483648 is refused and not wrapped to a
            // negative int. A value written as 3.0 does not count as an integer and ends as a bad
            // value.
            long long n = v->get<long long>();
            if (n < INT32_MIN || n > INT32_MAX) {
                why = "integer out of range for key " + key;
                return false;
            }
            values[key] = static_cast<int>(n);
        } else if (type == "float" && v != e.end()) {
            float f;
            if (!JsonFloat(*v, f)) {
                why = "bad float for key " + key;
                return false;
            }
            values[key] = f;
        } else if (type == "string") {
            std::string s;
            // Does not use v, because a text that is not UTF-8 is stored under "valueHex" and has
            // no "value".
            if (!GetText(e, "value", s)) {
                why = "bad string for key " + key;
                return false;
            }
            values[key] = std::move(s);
        } else {
            why = "bad value for key " + key;
            return false;
        }
    }
    out = std::move(values);
    return true;
}

std::string CurrentPath() { return Application::persistentDataPath() + "/" + PlayerPrefs::kFileName; }

// Writes the file atomically (FileReplacement): a crash leaves either the old or the new file.
bool WriteFile(const std::string& path, const std::string& text, std::string& why) {
    std::error_code ec;
    // The error code is not looked at: a folder that could not be made is left to show up as a
    // failed write below.
    fs::create_directories(fs::path(path).parent_path(), ec);
    try {
        // The temporary name is the one earlier versions used, so a file they left is taken over.
        FileReplacement::WriteWhole(path, text, ".tmp");
    } catch (const IOException& e) {
        why = "cannot write " + path + ": it " + e.what();
        return false;
    }
    return true;
}

// Holds the store's lock; what went wrong meanwhile is logged after the lock is released,
// so a log listener may use the preferences.
struct Session {
    // Must stay declared before lock, which is initialised from it. The mutex is not recursive, so
    // code that already holds a Session passes it on, as the Locked helpers expect, and must not
    // open another.
    Store& s = store();
    std::unique_lock<std::mutex> lock{s.mutex};
    std::string error;
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() {
        // Unlocked by hand because members are destroyed only after the destructor's body, and the
        // logging would otherwise run under the lock.
        lock.unlock();
        if (!error.empty()) Debug::LogError(error);
    }
};

void LoadLocked(Session& session, const std::string& path) {
    Store& s = session.s;
    // The state is reset before the file is looked at, so a missing or damaged file still leaves a
    // loaded, empty store and is not read again on each access. Unsaved values are dropped here; a
    // caller that wants them must save first.
    s.values.clear();
    s.loaded = true;
    s.dirty = false;
    s.path = path;
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    std::string why;
    std::string text;
    try {
        text = RegularFile::ReadText(path, kMaxFileBytes);
    } catch (const IOException& e) {
        why = std::string("it ") + e.what();
    }
    // A failed read has already set why, which skips the parsing and leads to the same handling as
    // malformed text.
    if (why.empty() && Parse(text, s.values, why)) return;
    s.values.clear();
    // Keep the damaged file for inspection; the next save writes a fresh one.
    std::string aside = path + ".bad";
    // The outcome in ec decides whether the message says that the old file was kept. An older .bad
    // file is replaced.
    fs::rename(path, aside, ec);
    session.error += "[PlayerPrefs] " + path + " is damaged (" + why + "); starting with empty preferences" +
                     (ec ? std::string() : "; the old file is kept as " + aside);
}

bool SaveLocked(Session& session) {
    Store& s = session.s;
    // An unchanged store counts as saved, and no file is touched.
    if (!s.dirty) return true;
    std::string why;
    if (!WriteFile(s.path, Serialise(s.values), why)) {
        // Appended, since one call may both fail to save the old file and find the new one
        // damaged.
        session.error += "[PlayerPrefs] Save failed: " + why;
        return false;
    }
    // Cleared only after a successful write, so a failed save can be tried again.
    s.dirty = false;
    return true;
}

// Makes sure the values belong to the current persistent folder; when the folder changed,
// unsaved values are written to their old file first.
Store& Ready(Session& session) {
    Store& s = session.s;
    std::string path = CurrentPath();
    if (!s.loaded || s.path != path) {
        // Must come before LoadLocked, which clears the values and overwrites path; until then
        // path still names the old file.
        if (s.loaded) SaveLocked(session);
        LoadLocked(session, path);
    }
    return s;
}

template <class T>
T GetTyped(std::string_view key, T defaultValue) {
    Session session;
    Store& s = Ready(session);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    // The stored type must match exactly: GetInt on a key set with SetFloat gives the default,
    // with no conversion. The value is copied out while the lock is held.
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

void SetValue(std::string_view key, Value value) {
    Session session;
    Store& s = Ready(session);
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        // Storing an equal value again changes nothing and needs no save. The comparison includes
        // the type, so int 1 over float 1.0 is a change; NaN equals nothing, so storing it again
        // counts as one too.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        s.values.emplace(std::string(key), std::move(value));
    }
    s.dirty = true;
    // Relaxed order is enough because the number only signals a change; the values themselves are
    // guarded by the mutex.
    changeCount.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return GetTyped<int>(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return GetTyped<float>(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return GetTyped<std::string>(key, std::string(defaultValue));
}
void PlayerPrefs::SetInt(std::string_view key, int value) { SetValue(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { SetValue(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { SetValue(key, std::string(value)); }

bool PlayerPrefs::HasKey(std::string_view key) {
    Session session;
    Store& s = Ready(session);
    // True whatever the stored type, even where a getter of another type would return its default.
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Session session;
    Store& s = Ready(session);
    auto it = s.values.find(key);
    // Deleting an absent key leaves the store clean and the counter unchanged.
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
    changeCount.fetch_add(1, std::memory_order_relaxed);
}

void PlayerPrefs::DeleteAll() {
    Session session;
    Store& s = Ready(session);
    if (s.values.empty()) return;
    // The file stays until the next save, which writes it with an empty entry list.
    s.values.clear();
    s.dirty = true;
    changeCount.fetch_add(1, std::memory_order_relaxed);
}

// Takes no lock, so asking each frame does not wait for a load or save in progress.
std::uint64_t PlayerPrefs::ChangeCount() { return changeCount.load(std::memory_order_relaxed); }

bool PlayerPrefs::Save() {
    Session session;
    // On a store not yet loaded this reads the file first; nothing is dirty then, so the save
    // succeeds without writing.
    Ready(session);
    return SaveLocked(session);
}

void PlayerPrefs::Reload() {
    Session session;
    // Goes past Ready on purpose of the reload: unsaved changes are discarded, not written, and
    // the change counter does not move.
    LoadLocked(session, CurrentPath());
}

std::string PlayerPrefs::FilePath() { return CurrentPath(); }

} // namespace Zemble
