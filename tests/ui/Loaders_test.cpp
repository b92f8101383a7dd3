// The template placeholders: the instance made on first enable, the one waiting callback, and
// the asynchronous loader's one load at a time with retry after a failure.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/assets/WaitLoadObject.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/FrameStepper.h"
#include "support/LogCapture.h"
#include "ui/UIBundleDependChecker.h"
#include "ui/UIPrefabLoader.h"

using namespace Zemble;

namespace {

GameObject* Template(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    return go;
}

TEST(UIPrefabLoaderSync, MakesTheInstanceOnceAndHandsItToTheLastWaitingCallback) {
    FrameStepper frames;
    GameObject* holder = GameObject::Create("Holder");
    // The holder is off before the loader is added, so the prefab and the callbacks are in place
    // before the loader is first enabled.
    holder->SetActive(false);
    auto* loader = holder->AddComponent<UIPrefabLoaderSync>();
    loader->prefab = Template("Panel");
    std::vector<std::string> calls;
    loader->Wait([&](GameObject*) { calls.push_back("first"); });
    loader->Wait([&](GameObject* go) {
        calls.push_back("second");
        EXPECT_EQ(go->transform()->parent(), holder->transform());
    });
    holder->SetActive(true);
    // No frame is stepped before this check: the synchronous loader makes the instance and calls
    // back inside SetActive.
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    GameObject* made = loader->instance();
    ASSERT_NE(made, nullptr);
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(loader->instance(), made) << "made once";
    // With the instance there, Wait calls back before it returns and leaves nothing waiting, so
    // the second call does not displace the first.
    loader->Wait([&](GameObject* go) { calls.push_back(go == made ? "now" : "other"); });
    loader->Wait([&](GameObject* go) { calls.push_back(go == made ? "now" : "other"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "now", "now"})) << "at once, each time";
}

// A load the test finishes when it chooses, with or without a template.
class HeldLoad : public Takrel::WaitLoadObject {
public:
    // Drives both keepWaiting and Update, which return true while the load runs. A test sets
    // result and done together between frame steps, so the loader sees either a running load or a
    // finished one.
    bool done = false;
    Ref<GameObject> result;
    bool keepWaiting() override { return !done; }
    bool Update() override { return !done; }
    Object* GetObject() const override { return result.get(); }
    // A failed load is finished too: error_ holds the reason and result stays null.
    void Fail(const std::string& why) {
        error_ = why;
        done = true;
    }
};

class AsyncLoaderTest : public ::testing::Test {
protected:
    FrameStepper frames;
    // Shared with the loader, so a test can still finish a load after the loader has let it go.
    std::vector<std::shared_ptr<HeldLoad>> loads;
    std::vector<Takrel::AssetID> asked;
    Ref<GameObject> holder;
    Ref<UIPrefabLoaderAsync> loader;

    void SetUp() override {
        UIPrefabLoaderAsync::SetLoadFunction([this](const Takrel::AssetID& id) {
            asked.push_back(id);
            loads.push_back(std::make_shared<HeldLoad>());
            return loads.back();
        });
        holder = GameObject::Create("Holder");
        holder->SetActive(false);
        loader = holder->AddComponent<UIPrefabLoaderAsync>();
        loader->SetPrefab(Takrel::AssetID("ui/main", "Panel.prefab"));
    }
    // The load function is static and captures the fixture, so it has to be cleared before the
    // fixture is destroyed, or a later load would call into a dead object.
    void TearDown() override { UIPrefabLoaderAsync::SetLoadFunction(nullptr); }
};

TEST_F(AsyncLoaderTest, AReEnableDuringTheLoadStartsNoSecondOne) {
    int called = 0;
    loader->Wait([&](GameObject*) { ++called; });
    holder->SetActive(true);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(asked[0].ToString(), Takrel::AssetID("ui/main", "Panel.prefab").ToString());
    // This toggles the component and leaves the holder active, and the running load survives it.
    // Deactivating the holder, as in the next test, stops the load.
    loader->SetEnabled(false);
    loader->SetEnabled(true);
    frames.Step(2);
    EXPECT_EQ(loads.size(), 1u) << "one load at a time";
    loads[0]->result = Template("Panel");
    loads[0]->done = true;
    frames.Step(2);
    ASSERT_NE(loader->instance(), nullptr);
    EXPECT_EQ(loader->instance()->transform()->parent(), holder->transform());
    EXPECT_EQ(called, 1);
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(loads.size(), 1u) << "the instance exists";
}

TEST_F(AsyncLoaderTest, ADeactivationStopsTheLoadAndTheNextActivationStartsAgain) {
    holder->SetActive(true);
    holder->SetActive(false);
    // The stopped load is given a good template, so the null instance shows that the loader no
    // longer follows it, not that the load failed.
    loads[0]->result = Template("Panel");
    loads[0]->done = true;
    frames.Step(2);
    EXPECT_EQ(loader->instance(), nullptr) << "the stopped load makes nothing";
    holder->SetActive(true);
    ASSERT_EQ(loads.size(), 2u);
    loads[1]->result = Template("Panel");
    loads[1]->done = true;
    frames.Step(2);
    EXPECT_NE(loader->instance(), nullptr);
    EXPECT_EQ(holder->transform()->childCount(), 1) << "one instance";
}

TEST_F(AsyncLoaderTest, AFailedLoadIsReportedKeepsTheCallbackAndTheNextEnableRetries) {
    int called = 0;
    loader->Wait([&](GameObject*) { ++called; });
    holder->SetActive(true);
    testsupport::LogCapture log;
    loads[0]->Fail("Load asset bundle ui/main:Panel.prefab failed.");
    frames.Step(2);
    EXPECT_TRUE(log.Contains(LogType::Error, "ui/main"));
    EXPECT_EQ(loader->instance(), nullptr);
    EXPECT_EQ(called, 0);
    // The callback outlives the failure without a new Wait, and the retry below delivers to it, so
    // called goes from 0 to 1.
    EXPECT_TRUE(loader->hasPending());

    holder->SetActive(false);
    holder->SetActive(true);
    ASSERT_EQ(loads.size(), 2u) << "tried again";
    loads[1]->result = Template("Panel");
    loads[1]->done = true;
    frames.Step(2);
    EXPECT_EQ(called, 1);
}

// No load function is set here, so the request takes the loader's own path. loading() must be
// false at the end: a failure ends the load and does not leave it waiting forever.
TEST(UIPrefabLoaderAsync, WithoutBundlesTheAssetPipelineFailsTheLoadAndNothingIsMade) {
    FrameStepper frames;
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    auto* loader = holder->AddComponent<UIPrefabLoaderAsync>();
    loader->SetPrefab(Takrel::AssetID("ui/missing", "Nothing.prefab"));
    testsupport::LogCapture log;
    holder->SetActive(true);
    frames.Step(5);
    EXPECT_EQ(loader->instance(), nullptr);
    EXPECT_FALSE(loader->loading());
    EXPECT_TRUE(log.Contains(LogType::Error, "ui/missing"));
}

TEST(UIBundleDependChecker, ReadsItsFolderPairs) {
    FrameStepper frames;
    // The JSON names its type by string, so the type is registered before CreateFromJson looks it
    // up. The keys are spelled as the members read below and have to change with them.
    UIBundleDependChecker::RegisterDataType();
    nlohmann::json doc = {{"type", "UIBundleDependChecker"},
                          {"fields", {{"list", {{{"prefabFloder", "UI/Bag"}, {"atlasFloder", "Atlas/Bag"}}}}}}};
    std::string error;
    auto* asset = dynamic_cast<UIBundleDependChecker*>(ScriptableObject::CreateFromJson(doc, SerializeContext{}, error));
    ASSERT_NE(asset, nullptr) << error;
    ASSERT_EQ(asset->list.size(), 1u);
    EXPECT_EQ(asset->list[0].prefabFloder, "UI/Bag");
    EXPECT_EQ(asset->list[0].atlasFloder, "Atlas/Bag");
}

} // namespace
