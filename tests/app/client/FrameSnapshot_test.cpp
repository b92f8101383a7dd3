// The client's --frame-snapshot option: the last frame (the back buffer under the GUI) as a PNG.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"

namespace fs = std::filesystem;

TEST(FrameSnapshot, TheClientWritesItsLastFrameAtTheScreenSize) {
    fs::path dir = fs::temp_directory_path() / ("frame_snapshot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir);
    fs::path png = dir / "frame.png";
    std::string command = "cd '" + dir.string() + "' && timeout 60 '" + std::string(HOST_BINARY_DIR) +
                          "/bin/client' --frames 2 --fps 60 --frame-snapshot '" + png.string() + "' > out.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(png, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Zemble::FrameStepper frames;
    Zemble::Texture2D image(1, 1);
    ASSERT_TRUE(image.LoadImage(bytes));
    EXPECT_EQ(image.width(), 1280);
    EXPECT_EQ(image.height(), 720);
    // No camera and no GUI: the back buffer as the frame left it, cleared to black.
    int others = 0;
    for (const Zemble::Color& c : image.GetPixels()) others += c != Zemble::Color(0, 0, 0, 1);
    EXPECT_EQ(others, 0);

    std::string bad = "cd '" + dir.string() + "' && timeout 60 '" + std::string(HOST_BINARY_DIR) +
                      "/bin/client' --frames 1 --frame-snapshot '" + (dir / "missing" / "x.png").string() + "' > out2.txt 2>&1";
    int status = std::system(bad.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    fs::remove_all(dir);
}
