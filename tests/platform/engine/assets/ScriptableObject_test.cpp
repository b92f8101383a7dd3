/*
 * Checks when a ScriptableObject's enable and disable callbacks run, and which field values they
 * see. Tracked writes one line to a shared journal from each callback, and the test compares the
 * whole journal, so order and repeats matter as much as presence. The journal outlives a test
 * body, so it is cleared before each part that reads it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/core/FrameStepper.h"

using Zemble::ScriptableObject;

namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

struct Tracked : ScriptableObject {
    int value = 0;

protected:
    void OnEnable() override { Journal().push_back("enable " + std::to_string(value)); }
    void OnDisable() override { Journal().push_back("disable " + std::to_string(value)); }
};

// The comma expression registers the type during static initialisation and then yields true, so
// the name "TrackedAsset" is known before a test body runs.
const bool registered = (ScriptableObject::RegisterType<Tracked>("TrackedAsset", {ScriptableObject::MakeField("value", &Tracked::value)}), true);

TEST(ScriptableObjectLife, EnabledWhenMadeOrLoadedAndDisabledOnceWhenDestroyed) {
    ASSERT_TRUE(registered);
    Zemble::FrameStepper frames;
    Journal().clear();
    ScriptableObject* made = ScriptableObject::CreateInstance("TrackedAsset");
    std::string error;
    ScriptableObject* loaded = ScriptableObject::CreateFromJson({{"type", "TrackedAsset"}, {"fields", {{"value", 7}}}},
                                                                Zemble::SerializeContext{}, error);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_TRUE(loaded->isEnabled());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enable 0", "enable 7"})) << "a loaded asset is enabled with its fields read";

    Zemble::Object::Destroy(loaded);
    // The frame step comes before DestroyImmediate because the journal expects "disable 7" from
    // the loaded asset ahead of "disable 0" from the made one.
    frames.Step();
    Zemble::Object::DestroyImmediate(made);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enable 0", "enable 7", "disable 7", "disable 0"}));

    // A document that fails to read makes nothing and enables nothing.
    Journal().clear();
    // A string cannot fill the int field.
    EXPECT_EQ(ScriptableObject::CreateFromJson({{"type", "TrackedAsset"}, {"fields", {{"value", "x"}}}}, Zemble::SerializeContext{}, error),
              nullptr);
    EXPECT_TRUE(Journal().empty());
}

} // namespace
