// The click sound: a click on its object reaches the shared hook with the sound's names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/ClickSound.h"
#include "framework/ui/FrameworkUIServices.h"
#include "platform/engine/core/ObjectTemplate.h"
#include "platform/ui/Image.h"
#include "support/UITestSupport.h"

TEST(ClickSound, AClickPlaysTheNamedSoundThroughTheHook) {
    UITests::UIScene ui;
    std::vector<std::string> played;
    FrameworkUIServices::Get().onClick = [&](const std::string& bundle, const std::string& asset) { played.push_back(bundle + "/" + asset); };
    auto* silent = ui.Add<Zemble::UI::Image>("Silent", {50, 50}, {-100, 0});
    silent->gameObject()->AddComponent<ClickSound>();
    auto* loud = ui.Add<Zemble::UI::Image>("Loud", {50, 50}, {100, 0});
    loud->gameObject()->AddComponent<ClickSound>()->audioAsset = Takrel::AssetID("sfx", "click");
    ui.AddEventSystem();
    ui.Click(UITests::UIScene::ScreenCenter(silent->rectTransform()));
    EXPECT_TRUE(played.empty());
    ui.Click(UITests::UIScene::ScreenCenter(loud->rectTransform()));
    ui.Click(UITests::UIScene::ScreenCenter(loud->rectTransform()));
    EXPECT_EQ(played, (std::vector<std::string>{"sfx/click", "sfx/click"}));
    FrameworkUIServices::Get().onClick = nullptr;
    ui.Click(UITests::UIScene::ScreenCenter(loud->rectTransform()));
    EXPECT_EQ(played.size(), 2u);
}

TEST(ClickSound, TheSoundComesFromTheTemplate) {
    Zemble::FrameStepper frames;
    nlohmann::json doc = {{"name", "Button"},
                          {"components",
                           {{{"type", "ClickSound"},
                             {"fields", {{"audioAsset", {{"bundleName", "sfx"}, {"assetName", "tap"}, {"assetGUID", nullptr}}}}}}}}};
    Zemble::EnsureRegistered<ClickSound>();
    std::string error;
    Zemble::GameObject* made = Zemble::ObjectTemplate::Build(doc, nullptr, error);
    ASSERT_NE(made, nullptr) << error;
    const Takrel::AssetID& asset = made->GetComponent<ClickSound>()->audioAsset;
    EXPECT_EQ(asset.ToString(), "sfx: tap");
    EXPECT_FALSE(asset.AssetGUIDField().has_value());
}
