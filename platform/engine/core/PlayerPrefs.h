#pragma once
// Player preferences: typed values by key, kept in "PlayerPrefs.json" in the persistent
// folder. The file is read on first use and written by Save (the engine saves at the end of
// every frame in which they changed, and on pause and quit) atomically: a temporary file beside it, then a rename. A malformed or torn
// file is logged, set aside as "PlayerPrefs.json.bad", and the preferences start empty.
//
// A value has one type: asking for another type of the key gives the default, as the
// engine does. Safe to call from any thread.
#include <cstdint>
#include <string>
#include <string_view>

namespace Zemble {

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "PlayerPrefs.json";

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the values when they changed since the last load or save. False (and logged)
    // when the file could not be written; the values stay in memory and stay unsaved.
    static bool Save();
    // Grows with every change (the end-of-frame save compares it).
    static std::uint64_t ChangeCount();

    // Drops the values in memory (unsaved changes too) and reads the file again, as a new
    // process would.
    static void Reload();

    // The file in use: the persistent folder + "/PlayerPrefs.json".
    static std::string FilePath();
};

} // namespace Zemble
