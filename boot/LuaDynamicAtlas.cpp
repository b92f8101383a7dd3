/*
 * Forwards the scripts' atlas calls to a manager that is fetched again on every call, so no
 * pointer is kept here.
 */
#include "boot/LuaDynamicAtlas.h"

#include "boot/BootServices.h"
#include "platform/engine/base/Debug.h"

namespace {
// Null when the accessor is unset or returns null; both cases are logged here, so callers just
// skip their call.
LuaDynamicAtlas::Manager* manager() {
    const auto& access = BootServices::Get().dynamicAtlasManager;
    LuaDynamicAtlas::Manager* m = access ? access() : nullptr;
    if (!m) Zemble::Debug::LogError("[LuaDynamicAtlas] no dynamic atlas manager");
    return m;
}
} // namespace

void LuaDynamicAtlas::InitDynamicAtlasManager() {
    if (auto* m = manager()) m->Init();
}
void LuaDynamicAtlas::DestroyDynamicAtlasManager() {
    if (auto* m = manager()) m->Destroy();
}
bool LuaDynamicAtlas::SetDynamicAtlasPackedTexture(const std::string& name, Zemble::Texture* texture) {
    auto* m = manager();
    return m ? m->SetPackedTexture(name, texture) : false;
}
