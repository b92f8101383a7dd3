#pragma once
// A delegate loader over real bundles packed into a temporary folder, on the stepped clock,
// with the module scheduler driven by the frame loop and a routine host for its async waits.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/Ref.h"
#include "render/modules/AssetABDelegateLoader.h"
#include "support/LogCapture.h"

namespace Zemble {
class Object;
class ScriptBehaviour;
}

namespace assetloader_test {

namespace fs = std::filesystem;

// Writes a bundle named `name` holding text assets "assets/lod/<stem>.txt" at `path`.
void WriteTextBundle(const fs::path& path, const std::string& name, const std::vector<std::string>& stems);

class AssetLoaderTest : public ::testing::Test {
protected:
    AssetLoaderTest();
    ~AssetLoaderTest() override;

    using Loader = Vesk::Rendering::SRP::Modules::AssetABDelegateLoader;

    // The game's answer to a bundle request: opens the packed file and hands it over.
    Zemble::AssetBundle* Deliver(const std::string& bundleName);
    // A callback that records what arrived for `key`.
    Loader::Callback Record(const std::string& key);
    Zemble::Object* Got(const std::string& key) const;
    size_t Arrived(const std::string& key) const;

    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
    fs::path dir;
    Zemble::Ref<Zemble::ScriptBehaviour> host;
    std::vector<std::pair<std::string, bool>> bundleLoads;
    std::vector<std::string> bundleReleases;
    std::map<std::string, std::vector<Zemble::Ref<Zemble::Object>>> arrived;
    std::unique_ptr<Loader> loader;
};

} // namespace assetloader_test
