// The game's layer table: names looked up once, unknown names kept as -1, a missing layer has an empty mask.
#include <gtest/gtest.h>

#include "platform/engine/physics/LayerMask.h"
#include "framework/core/GameLayers.h"

TEST(GameLayers, LooksEachNameUpOnceAndKeepsTheAnswer) {
    Zemble::LayerMask::SetLayerName(8, "Walkable");
    EXPECT_EQ(GameLayers::Default(), 0);
    EXPECT_EQ(GameLayers::Walkable(), 8);

    // "Invisible" is not named: -1, and a second read makes no second look-up, even once the
    // project names it later.
    const int before = GameLayers::LookupCount();
    EXPECT_EQ(GameLayers::Invisible(), -1);
    const int afterFirst = GameLayers::LookupCount();
    EXPECT_LE(afterFirst - before, 1);
    Zemble::LayerMask::SetLayerName(20, "Invisible");
    EXPECT_EQ(GameLayers::Invisible(), -1);
    EXPECT_EQ(GameLayers::LookupCount(), afterFirst);
    Zemble::LayerMask::ResetNames();
}

TEST(GameLayers, MaskOfAMissingLayerIsEmpty) {
    EXPECT_EQ(GameLayers::MaskOf(-1), 0u);
    EXPECT_EQ(GameLayers::MaskOf(31), 1u << 31);
    EXPECT_EQ(GameLayers::MaskOf(33), 2u) << "other numbers count modulo 32";
    EXPECT_EQ(GameLayers::MaskOf(0), 1u);
    EXPECT_EQ(GameLayers::MaskOf(4), 16u);

    // Built-in "Water" is 4 and "Default" 0; "Walkable" may or may not be named yet here.
    const auto& define = EditorSupport::LayerDefine::Get();
    const auto& mask = EditorSupport::LayerMask::Get();
    EXPECT_EQ(define.Water, 4);
    EXPECT_EQ(define.Default, 0);
    EXPECT_EQ(mask.Water, 16u);
    EXPECT_EQ(mask.Default, 1u);
    EXPECT_EQ(mask.Walkable, GameLayers::MaskOf(define.Walkable));
}
