// The toolkit's packages and its shared-bundle slot: the hook opens the bundle when a package is
// added while the slot is empty, once while the bundle stays loaded and again after it was
// unloaded; each package's description is the text asset of its name in that bundle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/uikit/Package.h"
#include "support/LogCapture.h"
#include "tools/bundle-packer/BundlePacker.h"

namespace {

namespace fs = std::filesystem;
using Paper::Package;

class PackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "src/Assets/UI");
        std::ofstream(dir / "src/Assets/UI/Login.txt") << "login description";
        std::ofstream(dir / "src/Assets/UI/Bag.txt") << "bag description";
        std::ofstream(dir / "src/bundles.json") << R"({"bundles": {"ui/shared": ["Assets/UI/Login.txt", "Assets/UI/Bag.txt"]}})";
        auto result = Packer::BundlePacker().Pack((dir / "src").string(), (dir / "out").string());
        ASSERT_TRUE(result.ok) << result.error;
        for (const auto& e : fs::directory_iterator(dir / "out/AssetBundle/ui"))
            if (e.path().filename().string().rfind("shared-", 0) == 0) packed = e.path().string();
        ASSERT_FALSE(packed.empty());
        Package::SetSharedBundleLoader([this] {
            ++opened;
            return exists ? Zemble::AssetBundle::LoadFromFile(packed) : nullptr;
        });
    }
    void TearDown() override {
        Package::SetSharedBundleLoader(nullptr);
        Package::RemoveAllPackages();
        Zemble::AssetBundle::UnloadAllAssetBundles(true);
        fs::remove_all(dir);
    }
    Zemble::FrameStepper frames;
    fs::path dir = fs::temp_directory_path() / ("uikit_packages_" + std::to_string(::getpid()));
    std::string packed;
    int opened = 0;
    bool exists = true;
};

TEST_F(PackageTest, TheHookFillsAnEmptySlotAndPackagesReadTheirDescriptionFromIt) {
    testsupport::LogCapture log;
    auto login = Package::AddPackage("Login");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->name, "Login");
    EXPECT_EQ(login->data, "login description");
    EXPECT_EQ(Package::AddPackage("Login"), login) << "added before: the same package";
    EXPECT_EQ(Package::AddPackage("Bag")->data, "bag description");
    EXPECT_EQ(Package::GetByName("Bag")->data, "bag description");
    EXPECT_EQ(opened, 1) << "the slot stayed full";
    ASSERT_NE(Package::sharedBundle(), nullptr);

    EXPECT_EQ(Package::AddPackage("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("[Package] package Nowhere is not in the shared package bundle"));

    // All bundles unloaded (a restart): the slot is empty and the next add opens it again.
    Zemble::AssetBundle::UnloadAllAssetBundles(true);
    frames.Step();
    EXPECT_EQ(Package::sharedBundle(), nullptr);
    Package::RemovePackage("Login");
    EXPECT_EQ(Package::GetByName("Login"), nullptr);
    EXPECT_EQ(Package::AddPackage("Login")->data, "login description");
    EXPECT_EQ(opened, 2);

    // No bundle to open: nothing added, the slot stays empty and each add asks again.
    Zemble::AssetBundle::UnloadAllAssetBundles(true);
    frames.Step();
    Package::RemoveAllPackages();
    exists = false;
    EXPECT_EQ(Package::AddPackage("Login"), nullptr);
    EXPECT_EQ(Package::AddPackage("Login"), nullptr);
    EXPECT_EQ(opened, 4);
    EXPECT_TRUE(log.Contains("[Package] no shared package bundle: package Login not added"));
}

} // namespace
