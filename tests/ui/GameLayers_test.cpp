#include "ui/GameLayers.h"

#include <gtest/gtest.h>

#include "platform/engine/physics/LayerMask.h"

namespace {

using Takrel::GameLayers;
using Zemble::LayerMask;

// The look-ups are kept for the whole process, so this one test owns the first use of each.
TEST(GameLayersTest, LooksEachLayerUpOnceAndKeepsTheAnswerAlsoForMissingNames) {
    LayerMask::ResetNames();
    LayerMask::SetLayerName(8, "Walkable");
    LayerMask::SetLayerName(9, "Clickable");

    EXPECT_EQ(GameLayers::Default(), 0);
    EXPECT_EQ(GameLayers::Walkable(), 8);
    EXPECT_EQ(GameLayers::Clickable(), 9);
    EXPECT_EQ(GameLayers::Water(), 4);  // built in
    EXPECT_EQ(GameLayers::UIScene(), -1);

    // Renaming afterwards changes nothing: the first answers stand.
    LayerMask::SetLayerName(8, "Other");
    LayerMask::SetLayerName(10, "UIScene");
    EXPECT_EQ(GameLayers::Walkable(), 8);
    EXPECT_EQ(GameLayers::UIScene(), -1);
    LayerMask::ResetNames();
}

TEST(GameLayersTest, MaskOfAMissingLayerIsTheTopBit) {
    EXPECT_EQ(GameLayers::Mask(-1), static_cast<int>(1u << 31));
    EXPECT_EQ(GameLayers::Mask(0), 1);
    EXPECT_EQ(GameLayers::Mask(8), 256);
    EXPECT_EQ(GameLayers::Mask(33), 2);
}

} // namespace
