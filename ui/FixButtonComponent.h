#pragma once
// An always-available "repair" button in the screen corner: after a confirmation box it wipes
// the cached scripts and bundles and restarts the game (or lets the scripts do so).
#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Rect.h"

namespace Zemble {
class GameObject;
class Texture2D;
}

class FixButtonComponent : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(FixButtonComponent, Zemble::ScriptBehaviour)
public:
    static constexpr const char* kManifest = "BundleCache/LuaAssetBundle/LuaAssetBundle.lua";
    static constexpr const char* kCacheFolder = "BundleCache";

    static FixButtonComponent* Instance();
    // Scripts may point the shared instance elsewhere (or clear it).
    static void SetInstance(FixButtonComponent* instance);

    void Show() { visible = true; }
    void Hide() { visible = false; }
    void Destory();
    void SetOffset(float x, float y) {
        rect.x = x;
        rect.y = y;
    }
    void OnLuaClickFix() { OpenBox(); }
    void OnLuaCloseFix();
    bool IsMessageBoxOpen() const;
    Zemble::GameObject* messageBox() const { return messageBox_.get(); }

    // Deletes the cached script manifest and, unless the scripts take over, every file of the
    // bundle cache, then restarts. Links inside the cache are removed, never followed.
    void Repair();

    Zemble::Ref<Zemble::Texture2D> image;
    Zemble::Ref<Zemble::GameObject> prefab;
    Zemble::Rect rect{0, 0, 100, 100};
    bool visible = true;

protected:
    void Awake() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    void OpenBox();
    void HideBox();
    Zemble::Ref<Zemble::GameObject> messageBox_;
};
