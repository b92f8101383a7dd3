// The client's --gui-snapshot option: the last frame's GUI painted into a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ClientRun.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/assets/Texture2D.h"

namespace fs = std::filesystem;

TEST(GuiSnapshot, TheClientWritesThePaintedGuiOfItsLastFrame) {
    clienttest::ClientRun client("gui_snapshot");
    fs::path png = client.dir / "snap.png";
    ASSERT_EQ(client.Run("--frames 3 --fps 60 --diagnostics --gui-snapshot '" + png.string() + "'"), 0);
    std::vector<uint8_t> bytes = testsupport::ReadBytes(png);
    Zemble::FrameStepper frames;
    Zemble::Texture2D image(1, 1);
    ASSERT_TRUE(image.LoadImage(bytes));
    EXPECT_EQ(image.width(), 1280);
    EXPECT_EQ(image.height(), 720);
    // The bench panel (grey 0.114) covers the middle of the picture.
    Zemble::Color middle = image.GetPixel(640, 200);
    EXPECT_NEAR(middle.r, 0.114f, 0.02f);

    // A folder that does not exist fails the run.
    EXPECT_NE(client.Run("--frames 1 --gui-snapshot '" + (client.dir / "missing" / "x.png").string() + "'", "out2.txt"), 0);
}
