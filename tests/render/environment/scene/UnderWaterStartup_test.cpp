/*
 * Steps an UnderWaterStartup component frame by frame and checks both of its jobs: keeping one
 * feature registered for the main camera while enabled, and spawning bubbles in a burst followed
 * by a trickle. The fixture builds a camera, a bubble template and an inactive host object, wires
 * them together, then activates the host so that enabling sees complete settings. The tests share
 * the static main camera and the Features singleton, so the fixture resets both. Bubbles are
 * counted as children of a container that does not exist until spawning starts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/render/Camera.h"
#include "render/environment/scene/UnderWaterStartup.h"
#include "render/environment/sky/QzBubbleBehaviour.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Features.h"

using namespace Vesk::Rendering;
using namespace Vesk::Rendering::SRP;
using Zemble::GameObject;
using Zemble::Ref;

namespace {

class UnderWaterStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Features::ResetInstance();
        // A fixed seed makes the burst count, positions and gaps repeat from run to run; the
        // assertions below are ranges rather than the seed's exact draws.
        Zemble::Random::InitState(4321);
        mainGo = GameObject::Create("main");
        mainGo->SetTag("MainCamera");
        Cameras::mainCamera = mainGo->AddComponent<Zemble::Camera>();

        bubble = GameObject::Create("bubble");
        bubble->transform()->SetPosition(Zemble::Vector3(0, -1000, 0));
        bubble->transform()->SetLocalScale(Zemble::Vector3(0.06f, 0.06f, 0.06f));
        behaviour = bubble->AddComponent<Environment::QzBubbleBehaviour>();

        go = GameObject::Create("underwater");
        // Inactive while the component is added, so its enable code does not run before the
        // template and water level are set.
        go->SetActive(false);
        go->transform()->SetPosition(Zemble::Vector3(10, 5, -2));
        startup = go->AddComponent<UnderWaterStartup>();
        startup->bubble = bubble;
        startup->waterLevel = 100;  // far above, so no bubble bursts during the test
        go->SetActive(true);
    }
    void TearDown() override {
        // The container may be null, as in the test that spawns nothing, so it is checked first.
        // It is reached through the component, so it has to be fetched before go is destroyed.
        if (startup && startup->bubbleContainer()) Zemble::Object::Destroy(startup->bubbleContainer());
        Zemble::Object::Destroy(go.get());
        Zemble::Object::Destroy(bubble.get());
        Zemble::Object::Destroy(mainGo.get());
        // Object::Destroy is deferred, so one step carries it out while the camera pointer and the
        // feature list are still in place.
        frames.Step(1);
        Cameras::mainCamera = nullptr;
        Features::ResetInstance();
    }
    int Spawned() const { return startup->bubbleContainer() ? startup->bubbleContainer()->transform()->childCount() : 0; }
    // Needs a container with at least one child. A new bubble is expected as the last child, so
    // the highest index is the latest spawn.
    Zemble::Vector3 Newest() const {
        auto* t = startup->bubbleContainer()->transform();
        return t->GetChild(t->childCount() - 1)->position();
    }

    Zemble::FrameStepper frames;
    Ref<GameObject> mainGo, bubble, go;
    Ref<Environment::QzBubbleBehaviour> behaviour;
    Ref<UnderWaterStartup> startup;
};

} // namespace

TEST_F(UnderWaterStartupTest, RegistersTheUnderwaterLookForTheMainCameraWhileEnabled) {
    const auto& items = Features::Instance().items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].feature, startup->underWaterFeature());
    EXPECT_EQ(items[0].camera.get(), Cameras::mainCamera.get());
    EXPECT_EQ(items[0].passEvent, PassEvent::AfterRenderingTransparents);
    EXPECT_EQ(items[0].featureName, "");
    EXPECT_TRUE(items[0].includeSceneCamera);
    // Kept to compare by address after the re-enable: switching off must unregister the feature
    // without replacing it.
    auto* feature = startup->underWaterFeature();
    go->SetActive(false);
    EXPECT_TRUE(Features::Instance().items().empty());
    go->SetActive(true);
    ASSERT_EQ(Features::Instance().items().size(), 1u);
    EXPECT_EQ(Features::Instance().items()[0].feature, feature) << "the same feature again";
    EXPECT_EQ(Spawned(), 0) << "no bubbles unless asked";
    EXPECT_EQ(startup->bubbleContainer(), nullptr);
}

TEST_F(UnderWaterStartupTest, ABurstOverAWideAreaThenATrickleNearTheCentre) {
    EXPECT_GE(startup->burstCount(), 5);
    EXPECT_LE(startup->burstCount(), 9);
    startup->spawnBubbles = true;
    const Zemble::Vector3 centre = go->transform()->position();
    int lastCount = 0;
    bool wideSeen = false;
    float lastNext = 0;
    for (int frame = 0; frame < 240; ++frame) {
        frames.Step(1);
        const int count = Spawned();
        ASSERT_LE(count - lastCount, 1) << "at most one bubble a frame";
        EXPECT_FLOAT_EQ(bubble->transform()->localScale().x, 0.06f) << "the template goes back to its size";
        if (count > lastCount) {
            const Zemble::Vector3 p = Newest();
            EXPECT_NEAR(p.y, centre.y - 0.4f, 1e-4);
            // How far the next spawn time moved at this spawn, which is the wait drawn for the
            // following bubble. For the first bubble it is measured from 0.
            const float gap = startup->nextSpawnTime() - lastNext;
            lastNext = startup->nextSpawnTime();
            // Bubbles up to burstCount belong to the burst. With a count of 5, bubbles 1 to 5 may
            // land 3 units off centre and draw a wait of at most 0.1, while bubble 6 stays within
            // 0.5 and may draw up to 0.2.
            if (count <= startup->burstCount()) {
                EXPECT_LE(std::abs(p.x - centre.x), 3.0f + 1e-4);
                EXPECT_LE(std::abs(p.z - centre.z), 3.0f + 1e-4);
                // One wide bubble is enough. Without this flag a burst confined to the trickle's
                // half unit would still pass the looser 3 unit bounds.
                wideSeen = wideSeen || std::abs(p.x - centre.x) > 0.5f || std::abs(p.z - centre.z) > 0.5f;
                EXPECT_GE(gap, 0.02f - 1e-5);
                EXPECT_LE(gap, 0.1f + 1e-5);
            } else {
                EXPECT_LE(std::abs(p.x - centre.x), 0.5f + 1e-4);
                EXPECT_LE(std::abs(p.z - centre.z), 0.5f + 1e-4);
                EXPECT_GE(gap, 0.02f - 1e-5);
                EXPECT_LE(gap, 0.2f + 1e-5);
            }
            // These are read from the template's behaviour, so the spawner has to write the water
            // level and a fresh updrift there; 100 is the level given to the startup in SetUp.
            EXPECT_FLOAT_EQ(behaviour->waterLevel, 100.0f);
            EXPECT_GE(behaviour->averageUpdrift, 0.7f - 1e-5);
            EXPECT_LE(behaviour->averageUpdrift, 1.3f + 1e-5);
        }
        lastCount = count;
    }
    EXPECT_TRUE(wideSeen) << "the burst spreads beyond the trickle's half unit";
    EXPECT_GT(Spawned(), startup->burstCount() + 5) << "the trickle goes on";
    EXPECT_EQ(startup->spawnedCount(), startup->burstCount()) << "the trickle does not count";
    EXPECT_EQ(startup->bubbleContainer()->name(), "Bubble Container");

    // Switching off pauses; switching on goes on from the same timer.
    startup->spawnBubbles = false;
    // An unchanged timer after 30 idle frames shows that the pause freezes time as well as
    // spawning, so no backlog of bubbles builds up.
    const float timer = startup->timer();
    const int count = Spawned();
    frames.Step(30);
    EXPECT_EQ(Spawned(), count);
    EXPECT_FLOAT_EQ(startup->timer(), timer);
    startup->spawnBubbles = true;
    frames.Step(30);
    EXPECT_GT(Spawned(), count);
}
