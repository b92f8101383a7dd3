#pragma once
// The calls boot makes up the layers, in one table: the steps of each moment of the game, the
// start gate, the facts start-up asks, the device and camera calls of the scripts' utilities,
// the trace-route tool's tracer, the atlas manager, and the binder of the host's classes.
// Start-up fills a table and installs it once at launch (app/startup); an empty entry is
// skipped (or answers empty), so boot runs on its own. Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boot/GameLifecycle.h"
#include "boot/LuaDynamicAtlas.h"
#include "boot/LuaTracertTool.h"

namespace Zemble {
class Material;
class Renderer;
class Texture2D;
}
namespace ZLua {
class LuaState;
}

struct BootServices {
    using Step = GameLifecycle::Step;
    using TextureCallback = std::function<void(Zemble::Texture2D*)>;

    // The steps of each moment (indexed by GameLifecycle::Moment), run in the order added.
    std::array<std::vector<Step>, GameLifecycle::kMomentCount> moments;
    void Add(GameLifecycle::Moment moment, Step step) {
        if (step) moments[static_cast<size_t>(moment)].push_back(std::move(step));
    }
    GameLifecycle::StartGate startGate;
    GameLifecycle::Facts facts;

    // The camera rig's reset of the main camera's follower.
    std::function<void()> forceResetCamera;
    // The device's camera and gallery, the square cropping view, the system settings, and a
    // renderer's own material copy, as the game UI and the material manager give them.
    std::function<void(TextureCallback)> takeCameraPicture;
    std::function<void(TextureCallback)> pickGalleryPicture;
    std::function<void(Zemble::Texture2D*, std::function<void(bool ok, Zemble::Texture2D* cropped)>)> cropSquare;
    std::function<void()> openSettings;
    std::function<Zemble::Material*(Zemble::Renderer*)> clonedMaterial;

    // The developer tools' tracer of the trace-route tool.
    LuaTracertTool::TracerFactory tracerFactory;
    // The game UI's dynamic atlas manager.
    std::function<LuaDynamicAtlas::Manager*()> dynamicAtlasManager;
    // Registers the host's classes into a new Lua state (the binding registry stands above).
    std::function<void(ZLua::LuaState&)> scriptBinder;

    static BootServices& Get();
    static void Install(BootServices table);
    // An empty table.
    static void Reset();
};
