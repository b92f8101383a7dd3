/*
 * Reads and writes the quick-login values straight through PlayerPrefs without a copy in memory,
 * so each getter and its setter must keep using the same key.
 */
#include "devtools/DeveloperQuickLogin.h"

#include "platform/engine/core/PlayerPrefs.h"

using Zemble::PlayerPrefs;

std::string DeveloperQuickLogin::UserName() { return PlayerPrefs::GetString("quick_login_user_name"); }
void DeveloperQuickLogin::SetUserName(const std::string& value) { PlayerPrefs::SetString("quick_login_user_name", value); }
std::string DeveloperQuickLogin::Path() { return PlayerPrefs::GetString("quick_login_screen_shot_path"); }
void DeveloperQuickLogin::SetPath(const std::string& value) { PlayerPrefs::SetString("quick_login_screen_shot_path", value); }
std::string DeveloperQuickLogin::ServerId() {
    std::string id = PlayerPrefs::GetString("quick_login_server_id");
    // An empty stored id counts as none, so setting an empty text brings back "1".
    return id.empty() ? "1" : id;
}
void DeveloperQuickLogin::SetServerId(const std::string& value) { PlayerPrefs::SetString("quick_login_server_id", value); }
