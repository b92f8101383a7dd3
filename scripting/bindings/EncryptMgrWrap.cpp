/*
 * Gives Lua the EncryptMgr class: key set-up, path queries, file reading and asset decryption,
 * each bound directly.
 */
#include "scripting/bindings/EncryptMgrWrap.h"

#include "boot/EncryptMgr.h"
#include "platform/lua/Bind.h"

void EncryptMgrWrap::Register(ZLua::LuaState& state) {
    // The class is registered without a base and with a constructor that takes no arguments.
    // IS_OPEN_AB_SECRYPT is named twice because scripts can both read and write it.
    ZLua::ClassBuilder<EncryptMgr>(state, "EncryptMgr")
        .Method<&EncryptMgr::InitEncryptKey>("InitEncryptKey")
        .Method<&EncryptMgr::SetIsEncryptPath>("SetIsEncryptPath")
        .Method<&EncryptMgr::IsEncryptAsset>("IsEncryptAsset")
        .Method<&EncryptMgr::GetEncryptPath>("GetEncryptPath")
        .Method<&EncryptMgr::ReadEncryptFile>("ReadEncryptFile")
        .Method<&EncryptMgr::DecryptAssetBundle>("DecryptAssetBundle")
        .Method<&EncryptMgr::DecryptAgentAssets>("DecryptAgentAssets")
        .Constructors<ZLua::Ctor<>>()
        .StaticProperty<&EncryptMgr::IS_OPEN_AB_SECRYPT, &EncryptMgr::IS_OPEN_AB_SECRYPT>("IS_OPEN_AB_SECRYPT")
        .End();
}
