// The client's --gui-snapshot option: the last frame's GUI painted into a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/assets/Texture2D.h"

namespace fs = std::filesystem;

TEST(GuiSnapshot, TheClientWritesThePaintedGuiOfItsLastFrame) {
    fs::path dir = fs::temp_directory_path() / ("gui_snapshot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir);
    fs::path png = dir / "snap.png";
    std::string command = "cd '" + dir.string() + "' && timeout 60 '" + std::string(HOST_BINARY_DIR) +
                          "/bin/client' --frames 3 --fps 60 --diagnostics --gui-snapshot '" + png.string() + "' > out.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(png, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Zemble::FrameStepper frames;
    Zemble::Texture2D image(1, 1);
    ASSERT_TRUE(image.LoadImage(bytes));
    EXPECT_EQ(image.width(), 1280);
    EXPECT_EQ(image.height(), 720);
    // The bench panel (grey 0.114) covers the middle of the picture.
    Zemble::Color middle = image.GetPixel(640, 200);
    EXPECT_NEAR(middle.r, 0.114f, 0.02f);

    // A folder that does not exist fails the run.
    std::string bad = "cd '" + dir.string() + "' && timeout 60 '" + std::string(HOST_BINARY_DIR) +
                      "/bin/client' --frames 1 --gui-snapshot '" + (dir / "missing" / "x.png").string() + "' > out2.txt 2>&1";
    EXPECT_NE(std::system(bad.c_str()), 0);
    fs::remove_all(dir);
}
