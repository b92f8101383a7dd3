// The client's --frame-snapshot option: the last frame (the back buffer under the GUI) as a PNG.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ClientRun.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"

namespace fs = std::filesystem;

TEST(FrameSnapshot, TheClientWritesItsLastFrameAtTheScreenSize) {
    clienttest::ClientRun client("frame_snapshot");
    fs::path png = client.dir / "frame.png";
    ASSERT_EQ(client.Run("--frames 2 --fps 60 --frame-snapshot '" + png.string() + "'"), 0);
    std::vector<uint8_t> bytes = testsupport::ReadBytes(png);
    Zemble::FrameStepper frames;
    Zemble::Texture2D image(1, 1);
    ASSERT_TRUE(image.LoadImage(bytes));
    EXPECT_EQ(image.width(), 1280);
    EXPECT_EQ(image.height(), 720);
    // No camera and no GUI: the back buffer as the frame left it, cleared to black.
    int others = 0;
    for (const Zemble::Color& c : image.GetPixels()) others += c != Zemble::Color(0, 0, 0, 1);
    EXPECT_EQ(others, 0);

    int status = client.Run("--frames 1 --frame-snapshot '" + (client.dir / "missing" / "x.png").string() + "'", "out2.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
}
