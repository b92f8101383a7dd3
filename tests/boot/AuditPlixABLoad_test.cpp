/*
 * Packs a small real bundle and checks that AuditPlixABLoad opens it from the streaming assets,
 * both as it is and scrambled with the current key. The fixture builds the bundle and points the
 * application at a temporary folder; the test then replaces the one file there between loads. A
 * missing or an empty file must give null.
 */
#include <gtest/gtest.h>

#include "BootTestSupport.h"
#include "boot/AuditPlixABLoad.h"
#include "boot/EncryptMgr.h"
#include "boot/EncryptStream.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/FrameStepper.h"
#include "tools/bundle-packer/BundlePacker.h"

namespace boottest {
namespace {

namespace fs = std::filesystem;

class AuditPlixABLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteText(dir / "src/bundles.json", R"({"bundles": {"ui/shared": ["Assets/UI/package.txt"]}})");
        WriteText(dir / "src/Assets/UI/package.txt", "package data");
        ASSERT_TRUE(Packer::BundlePacker().Pack(dir / "src", dir / "out").ok);
        // The packed file's name continues after "shared-" with a part the test does not know, so
        // it is searched for by prefix.
        for (const auto& e : fs::directory_iterator(dir / "out/AssetBundle/ui"))
            if (e.path().filename().string().rfind("shared-", 0) == 0) packed = e.path().string();
        ASSERT_FALSE(packed.empty());
        Zemble::Application::SetStreamingAssetsPath(dir / "streaming");
        fs::create_directories(dir / "streaming");
    }
    void TearDown() override {
        // The key text and the path belong to the whole process and would reach later tests.
        EncryptMgr::SetKeyText("");
        Zemble::Application::SetStreamingAssetsPath("");
    }
    Zemble::FrameStepper frames;
    TempDir dir;
    std::string packed;
};

TEST_F(AuditPlixABLoadTest, OpensTheSharedPackageBundlePlainOrDescrambledInMemory) {
    EXPECT_EQ(AuditPlixABLoad::Load(), nullptr); // no file: nothing
    fs::copy_file(packed, dir / "streaming/plixsource");
    Zemble::AssetBundle* plain = AuditPlixABLoad::Load();
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->Contains("assets/ui/package.txt"));
    // Unloaded before the same bundle is opened again in scrambled form.
    plain->Unload(true);

    EncryptMgr::SetKeyText("9,77,201");
    auto bytes = ReadBytes(packed);
    // Scrambles the packed bytes with the key the loader has just been given, so only a load that
    // undoes it finds the asset inside.
    EncryptStream::Apply(bytes, EncryptMgr::ParseKeyText("9,77,201"));
    std::ofstream(dir / "streaming/plixsource", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Zemble::AssetBundle* descrambled = AuditPlixABLoad::Load();
    ASSERT_NE(descrambled, nullptr);
    EXPECT_TRUE(descrambled->Contains("assets/ui/package.txt"));
    descrambled->Unload(true);

    WriteText(dir / "streaming/plixsource", "");
    EXPECT_EQ(AuditPlixABLoad::Load(), nullptr);
}

} // namespace
} // namespace boottest
