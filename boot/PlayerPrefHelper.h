#pragma once
// Boolean and float preferences for the developer settings and console windows.
#include <string>

class PlayerPrefHelper {
public:
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);
    static float GetFloat(const std::string& key, float defaultValue);
    static void SetFloat(const std::string& key, float value);
};
