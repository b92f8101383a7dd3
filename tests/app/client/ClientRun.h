#pragma once
// Runs the built client in a fresh temporary folder, as the snapshot tests do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "platform/engine/assets/Texture2D.h"
#include "support/TestFiles.h"

#include <unistd.h>

namespace clienttest {

// How much longer a client run may take in this build than in the optimised one.
constexpr int kTimeFactor = HOST_CLIENT_TIME_FACTOR;

struct ClientRun {
    explicit ClientRun(const std::string& name)
        : dir(std::filesystem::temp_directory_path() /
              (name + "_" + std::to_string(::getpid()) + "_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()))) {
        std::filesystem::create_directories(dir);
    }
    ~ClientRun() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The client's exit status (as std::system gives it) for these arguments, its output
    // going to the named file in the folder; the run is stopped after timeoutSeconds (in the
    // optimised build; more in the slower ones), and killed ten seconds later if it is stuck
    // where its stop request cannot reach it (a crash handler takes the stop signal).
    int Run(const std::string& arguments, const std::string& output = "out.txt", int timeoutSeconds = 60) const {
        timeoutSeconds *= kTimeFactor;
        std::string command = "cd '" + dir.string() + "' && timeout -k 10 " + std::to_string(timeoutSeconds) + " '" +
                              std::string(HOST_BINARY_DIR) + "/bin/client' " +
                              arguments + " > " + output + " 2>&1";
        return std::system(command.c_str());
    }
    // A file of the game's source folder (game/ in the run's folder).
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path path = dir / "game" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Packs the game's source folder into the client's streaming assets as the packer ships
    // them; the packer's exit status.
    int Pack() const {
        std::string command = "'" + std::string(HOST_BINARY_DIR) + "/bin/bundle-packer' '" + (dir / "game").string() + "' '" +
                              (dir / "StreamingAssets").string() + "' > '" + (dir / "pack.txt").string() + "' 2>&1";
        return std::system(command.c_str());
    }
    std::string Output(const std::string& output = "out.txt") const { return testsupport::ReadText(dir / output); }
    // Packs the game and runs it for `frames` frames at 100 a second in development mode (the
    // asset pipeline started by --load-asset when an asset is named), expecting a clean end
    // without a sanitizer report; the client's output.
    std::string Play(int frames, const std::string& asset = "") const {
        EXPECT_EQ(Pack(), 0) << Output("pack.txt");
        const int status = Run("--frames " + std::to_string(frames) + " --fps 100 --development" +
                               (asset.empty() ? std::string() : " --load-asset " + asset));
        std::string out = Output();
        EXPECT_EQ(status, 0) << out;
        EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
        EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
        return out;
    }
    std::filesystem::path dir;
};

// `EachFrame(step)`: runs a game's check each frame until it says it is done.
inline constexpr const char* kEachFrameLua = R"lua(
GameObject = Zemble.GameObject
function EachFrame(step)
    local listener
    listener = Scheduler.AddFrameListener(function()
        if step() then Scheduler.RemoveFrameListener(listener) end
    end)
end
)lua";

// The games' Lua helper that places a bundle's template through the template loader and calls
// done with the copy.
inline constexpr const char* kLoadTemplateLua = R"lua(
GameObject = Zemble.GameObject
function LoadTemplate(bundle, asset, done)
    local holder = GameObject.New("Loader " .. asset)
    holder:SetActive(false)
    local loader = holder:AddComponent("UIPrefabLoaderAsync")
    loader.Prefab = AssetID.New(bundle, asset)
    loader:Wait(done)
    holder:SetActive(true)
end
)lua";

// A PNG the client wrote, as a texture to read pixels from (null when there is none); the
// caller destroys it.
inline Zemble::Texture2D* LoadPicture(const std::filesystem::path& png) {
    const std::vector<uint8_t> bytes = testsupport::ReadBytes(png);
    auto* picture = Zemble::Object::Create<Zemble::Texture2D>(2, 2);
    if (!picture->LoadImage(bytes)) {
        Zemble::Object::DestroyImmediate(picture);
        return nullptr;
    }
    return picture;
}

} // namespace clienttest
