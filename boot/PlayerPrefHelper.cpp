#include "boot/PlayerPrefHelper.h"

#include "platform/engine/core/PlayerPrefs.h"

bool PlayerPrefHelper::GetBool(const std::string& key, bool defaultValue) {
    return Zemble::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) != 0;
}
void PlayerPrefHelper::SetBool(const std::string& key, bool value) { Zemble::PlayerPrefs::SetInt(key, value ? 1 : 0); }
float PlayerPrefHelper::GetFloat(const std::string& key, float defaultValue) { return Zemble::PlayerPrefs::GetFloat(key, defaultValue); }
void PlayerPrefHelper::SetFloat(const std::string& key, float value) { Zemble::PlayerPrefs::SetFloat(key, value); }
