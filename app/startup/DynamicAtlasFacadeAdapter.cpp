/*
 * Puts a forwarding object between boot's abstract atlas interface and the DynamicAtlasManager
 * singleton, so the adapter itself holds no state.
 */
#include "app/startup/DynamicAtlasFacadeAdapter.h"

#include "boot/BootServices.h"
#include "boot/LuaDynamicAtlas.h"
#include "platform/engine/assets/Texture2D.h"
#include "ui/atlas/DynamicAtlasManager.h"

namespace {

using Vesk::Rendering::SRP::DynamicAtlas::DynamicAtlasManager;

class ManagerAdapter : public LuaDynamicAtlas::Manager {
public:
    void Init() override { DynamicAtlasManager::Instance().Initialize(); }
    void Destroy() override { DynamicAtlasManager::Instance().Dispose(); }
    // Atlases take 2D textures only; anything else is no texture.
    bool SetPackedTexture(const std::string& name, Zemble::Texture* texture) override {
        // The cast yields null for a null or non-2D texture, and the call is still made with the
        // name.
        return DynamicAtlasManager::Instance().SetDynamicAtlasPackedTexture(name, dynamic_cast<Zemble::Texture2D*>(texture));
    }
};

} // namespace

void DynamicAtlasFacadeAdapter::Fill(BootServices& table) {
    // Static, because the stored lambda hands out its address long after Fill has returned.
    static ManagerAdapter adapter;
    table.dynamicAtlasManager = []() -> LuaDynamicAtlas::Manager* { return &adapter; };
}
