#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/core/FrameStepper.h"
#include "support/LogCapture.h"

using namespace Zemble;

namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Registers its settings when enabled, as a settings asset does; what it saw when enabled shows
// its fields were read first.
struct FeatureSettings : ScriptableObject {
    int level = 0;
    bool throwOnEnable = false;
    void OnEnable() override {
        Journal().push_back("enable level " + std::to_string(level));
        if (throwOnEnable) throw std::runtime_error("enable failed");
    }
    void OnDisable() override { Journal().push_back("disable"); }
};

const bool registered = [] {
    ScriptableObject::RegisterType<FeatureSettings>("FeatureSettings", {ScriptableObject::MakeField("level", &FeatureSettings::level)});
    return true;
}();

} // namespace

TEST(DataAssetLifecycle, EnabledWhenMadeOrLoadedAndDisabledOnceWhenDestroyed) {
    FrameStepper frames;
    testsupport::LogCapture log;
    Journal().clear();

    std::string error;
    auto* loaded = ScriptableObject::CreateFromJson(nlohmann::json::parse(R"({"type": "FeatureSettings", "fields": {"level": 3}})"),
                                                     SerializeContext{}, error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_TRUE(loaded->isEnabled());
    auto* made = ScriptableObject::CreateInstance("FeatureSettings");
    ASSERT_NE(made, nullptr);
    auto* byHand = ScriptableObject::Create<FeatureSettings>();
    byHand->Enable();  // once only
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enable level 3", "enable level 0", "enable level 0"}));

    // A refused document makes nothing, so nothing is enabled.
    EXPECT_EQ(ScriptableObject::CreateFromJson(nlohmann::json::parse(R"({"type": "FeatureSettings", "fields": {"nope": 1}})"),
                                               SerializeContext{}, error),
              nullptr);
    EXPECT_EQ(Journal().size(), 3u);

    Journal().clear();
    Object::DestroyImmediate(loaded);
    byHand->Disable();
    byHand->Disable();
    Object::DestroyImmediate(byHand);  // already disabled: no second call
    EXPECT_EQ(Journal(), (std::vector<std::string>{"disable", "disable"}));

    // Disabled, then enabled again: a settings asset registers anew.
    Journal().clear();
    auto* settings = static_cast<FeatureSettings*>(made);
    settings->Disable();
    settings->level = 7;
    settings->Enable();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"disable", "enable level 7"}));

    // A throwing callback is logged; the asset still counts as enabled.
    auto* failing = ScriptableObject::Create<FeatureSettings>();
    failing->Disable();
    failing->throwOnEnable = true;
    failing->Enable();
    EXPECT_TRUE(failing->isEnabled());
    EXPECT_TRUE(log.Contains("enable failed"));
}
