/*
 * Loads and unloads small registered scenes and checks when each change becomes visible. Requests
 * go to the static SceneManager and take effect while the FrameStepper advances, so the tests
 * issue a request, step, and then look up objects by name. The scene builders each create one
 * named object, which serves as evidence that the scene is present. The loaded callback keeps a
 * log of names and modes, from which the order of events is checked.
 */
#include <gtest/gtest.h>

#include "support/EngineTestSupport.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Time.h"

using namespace Zemble;
using EngineTests::LogCapture;

namespace {
// Holds the frame stepper and the scene registrations for one test. The loaded callback captures
// this, so the object has to stay where it was constructed while frames are being stepped.
struct Scenes {
    FrameStepper frames;
    std::vector<std::string> loaded;
    Scenes() {
        SceneManager::RegisterScene(0, "Boot", [](Scene) { GameObject::Create("BootObject"); });
        SceneManager::RegisterScene(1, "Level", [](Scene) { GameObject::Create("LevelObject"); });
        // Registered by name alone, without a build index, so it is loaded as "Overlay" and not by
        // number.
        SceneManager::RegisterScene("Overlay", [](Scene s) {
            GameObject::Create("OverlayObject");
            EXPECT_EQ(SceneManager::GetActiveScene(), s);  // objects go into the scene being built
        });
        SceneManager::AddSceneLoaded([this](Scene s, LoadSceneMode mode) {
            loaded.push_back(s.name() + (mode == LoadSceneMode::Single ? "/single" : "/additive"));
        });
    }
};
} // namespace

TEST(Scenes, SynchronousLoadTakesEffectInTheNextFrame) {
    Scenes t;
    SceneManager::LoadScene(0);
    // LoadScene only queues the request; the builder has not run until the next Step.
    EXPECT_EQ(GameObject::Find("BootObject"), nullptr);
    t.frames.Step();
    EXPECT_NE(GameObject::Find("BootObject"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    EXPECT_EQ(SceneManager::sceneCount(), 1);

    auto* kept = GameObject::Create("Kept");
    Object::DontDestroyOnLoad(kept);
    t.frames.Step(4, 0.25);
    // Four frames of 0.25 make 1.0, so the frame that performed the load contributed nothing to
    // this clock.
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 1.0f);
    t.frames.Step(1, 5.0);  // a long frame counts as maximumDeltaTime
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    SceneManager::LoadScene("Level");
    t.frames.Step();
    EXPECT_EQ(GameObject::Find("BootObject"), nullptr);
    EXPECT_NE(GameObject::Find("LevelObject"), nullptr);
    EXPECT_EQ(GameObject::Find("Kept"), kept);
    // The kept object belongs to a separate scene, which is why a single load that removes Boot
    // leaves it alone.
    EXPECT_EQ(kept->scene(), SceneManager::DontDestroyOnLoadScene());
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f);
    EXPECT_EQ(t.loaded, (std::vector<std::string>{"Boot/single", "Level/single"}));
}

TEST(Scenes, LoadedAndUnloadedEventsTakeDelegates) {
    Scenes t;
    std::vector<std::string> seen;
    SceneManager::sceneLoaded() += Delegate<void(Scene, LoadSceneMode)>([&](Scene s, LoadSceneMode) { seen.push_back("+" + s.name()); });
    SceneManager::sceneUnloaded() += Delegate<void(Scene)>([&](Scene s) { seen.push_back("-" + s.name()); });
    SceneManager::LoadScene(0);
    t.frames.Step();
    SceneManager::LoadScene(1);
    t.frames.Step();
    // The old scene's unload is reported before the new scene's load. The first load has no "-"
    // entry before it.
    EXPECT_EQ(seen, (std::vector<std::string>{"+Boot", "-Boot", "+Level"}));
}

TEST(Scenes, AsynchronousLoadActivatesTwoFramesLater) {
    Scenes t;
    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    int completedAt = 0;
    // Records the frame in which the callback runs; a value left at 0 would mean that it never
    // ran.
    op->AddCompleted([&](AsyncOperation&) { completedAt = Time::frameCount(); });
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    t.frames.Step();  // frame 1: loading
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    t.frames.Step();  // frame 2: activation
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(completedAt, 2);
    EXPECT_NE(GameObject::Find("LevelObject"), nullptr);

    // Held at 0.9 while activation is not allowed.
    auto held = SceneManager::LoadSceneAsync("Overlay", LoadSceneMode::Additive);
    held->SetAllowSceneActivation(false);
    // Four frames are more than loading needs, so it is the flag that holds the scene back.
    t.frames.Step(4);
    EXPECT_FLOAT_EQ(held->progress(), 0.9f);
    EXPECT_EQ(GameObject::Find("OverlayObject"), nullptr);
    held->SetAllowSceneActivation(true);
    // Loading is already finished, so one frame is enough to activate.
    t.frames.Step();
    EXPECT_TRUE(held->isDone());
    EXPECT_NE(GameObject::Find("OverlayObject"), nullptr);
    EXPECT_NE(GameObject::Find("LevelObject"), nullptr);  // additive keeps the others
    // The overlay was the active scene while it was being built, but an additive load hands that
    // role back afterwards.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(t.loaded, (std::vector<std::string>{"Level/single", "Overlay/additive"}));
}

TEST(Scenes, AdditiveScenesUnloadButNotTheLastOne) {
    Scenes t;
    LogCapture log;
    SceneManager::LoadScene(0);
    // Two requests queued in the same frame are both carried out by the single Step below.
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    t.frames.Step();
    ASSERT_EQ(SceneManager::sceneCount(), 2);
    Scene overlay = SceneManager::GetSceneByName("Overlay");
    // A Ref compares equal to null once its object is destroyed, which a raw pointer could not
    // show.
    Ref<GameObject> overlayObject = GameObject::Find("OverlayObject");
    std::vector<std::string> unloaded;
    SceneManager::AddSceneUnloaded([&](Scene s) { unloaded.push_back(s.name()); });
    auto op = SceneManager::UnloadSceneAsync(overlay);
    ASSERT_NE(op, nullptr);
    t.frames.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(overlayObject == nullptr);
    // The Scene handle can still be queried after the unload: it reports not loaded and no roots.
    EXPECT_FALSE(overlay.isLoaded());
    EXPECT_EQ(overlay.rootCount(), 0);
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Overlay"}));
    EXPECT_EQ(SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene()), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "Unloading the last loaded scene"));
    // Unloading the same scene a second time gives no operation.
    EXPECT_EQ(SceneManager::UnloadSceneAsync(overlay), nullptr);
}

TEST(Scenes, RootObjectsKeepTheirSiblingOrder) {
    Scenes t;
    SceneManager::LoadScene(0);
    t.frames.Step();
    Scene boot = SceneManager::GetActiveScene();
    // Created outside any load, so it joins the active scene as its last root.
    GameObject::Create("Second");
    auto roots = boot.GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "BootObject");
    // An object without a parent is ordered among the roots of its scene. The list fetched above
    // is a snapshot, so the order is read anew below.
    roots[1]->transform()->SetAsFirstSibling();
    EXPECT_EQ(boot.GetRootGameObjects()[0]->name(), "Second");
}
