// The start-up services the game UI reaches through GameUIServices: live once the game root has
// awoken, defaults before.
#include <gtest/gtest.h>

#include "boot/GameRootTestSupport.h"
#include "ui/GameUIServices.h"

namespace boottest {
namespace {

// Each Lua handler appends a tag to the calls table, so the test can read back which ones ran and
// in what order. The effect handler records only whether a transform arrived.
const char* kStartup = R"(
calls = {}
GameClearCacheRestart = function() calls[#calls + 1] = "clear" end
UIMouseClickEffectEvent = function(effect, effects, canvas, transform) calls[#calls + 1] = "effect:" .. tostring(transform ~= nil) end
)";

class GameUIStartupServicesTest : public GameWorld {};

TEST_F(GameUIStartupServicesTest, ServicesAnswerDefaultsUntilTheRootAwakesThenReachIt) {
    EXPECT_FALSE(GameUIServices::gameRootExists());
    EXPECT_FALSE(GameUIServices::LuaClearCache());
    EXPECT_EQ(GameUIServices::storedName("a/b.lua"), "a/b.lua");
    GameUIServices::Restart();  // nothing to restart

    // Packed before Boot so that the booted root finds these handlers.
    Pack({{"lib/startup.lua", kStartup}});
    Boot();
    ASSERT_NE(GameRoot::Instance(), nullptr);
    EXPECT_TRUE(GameUIServices::gameRootExists());
    EXPECT_EQ(GameUIServices::storedName("a/b.lua"), EncryptMgr::GetEncryptPath("a/b.lua"));
    EXPECT_TRUE(GameUIServices::LuaClearCache());
    Zemble::GameObject* button = Zemble::GameObject::Create("Button");
    GameUIServices::OnUIMouseClickEffect(nullptr, {}, nullptr, button->transform());
    // LuaClearCache gives "clear". The click effect gives "effect:true" because the button's
    // transform is the one argument of that call that is not null, and its tag comes second
    // because it was called second.
    EXPECT_EQ(Global("table.concat(calls, ';')"), "clear;effect:true");
}

} // namespace
} // namespace boottest
