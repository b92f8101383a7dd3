/*
 * Looks the bundle up by alias under streaming assets and picks one of two ways to open it:
 * straight from the file when there is no key text, or from a memory copy that EncryptStream has
 * transformed in place.
 */
#include "boot/AuditPlixABLoad.h"

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <vector>

#include "boot/EncryptMgr.h"
#include "boot/EncryptStream.h"
#include "boot/GameRoot.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/base/RegularFile.h"

Zemble::AssetBundle* AuditPlixABLoad::Load() {
    // Before the script host runs there is no alias table: the name is its own alias.
    std::string name = "plixsource";
    if (GameRoot* root = GameRoot::Instance(); root && root->luaLoader) name = root->luaLoader->GetAliasName(name);
    std::string path = Zemble::Application::streamingAssetsPath() + "/" + name;
    // With the error code, a failed check does not throw. A missing file returns null without a
    // log line, while a failed read below is logged.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    const std::string& keyText = EncryptMgr::KeyText();
    if (keyText.empty()) return Zemble::AssetBundle::LoadFromFile(path);
    std::vector<uint8_t> bytes;
    try {
        bytes = Zemble::RegularFile::ReadWhole(path, INT32_MAX);
    } catch (const Zemble::IOException& e) {
        Zemble::Debug::LogError("[AuditPlixABLoad] could not read " + path + ": it " + e.what());
        return nullptr;
    }
    if (bytes.empty()) return nullptr;
    // Must run before the bytes are moved into the loader.
    EncryptStream::Apply(bytes, EncryptMgr::ParseKeyText(keyText));
    return Zemble::AssetBundle::LoadFromMemory(std::move(bytes));
}
