#include "boot/LuaDynamicAtlas.h"

#include "platform/engine/base/Debug.h"

namespace {
std::function<LuaDynamicAtlas::Manager*()>& access() {
    static std::function<LuaDynamicAtlas::Manager*()> a;
    return a;
}
LuaDynamicAtlas::Manager* manager() {
    LuaDynamicAtlas::Manager* m = access() ? access()() : nullptr;
    if (!m) Zemble::Debug::LogError("[LuaDynamicAtlas] no dynamic atlas manager");
    return m;
}
} // namespace

void LuaDynamicAtlas::SetManagerAccess(std::function<Manager*()> a) { access() = std::move(a); }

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
