#include "boot/AuditPlixABLoad.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "boot/EncryptMgr.h"
#include "boot/EncryptStream.h"
#include "boot/GameRoot.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/assets/AssetBundle.h"

Zemble::AssetBundle* AuditPlixABLoad::Load() {
    // Before the script host runs there is no alias table: the name is its own alias.
    std::string name = "plixsource";
    if (GameRoot* root = GameRoot::Instance(); root && root->luaLoader) name = root->luaLoader->GetAliasName(name);
    std::string path = Zemble::Application::streamingAssetsPath() + "/" + name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    const std::string& keyText = EncryptMgr::KeyText();
    if (keyText.empty()) return Zemble::AssetBundle::LoadFromFile(path);
    std::vector<uint8_t> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (bytes.empty()) return nullptr;
    EncryptStream::Apply(bytes, EncryptMgr::ParseKeyText(keyText));
    return Zemble::AssetBundle::LoadFromMemory(std::move(bytes));
}
