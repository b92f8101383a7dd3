// Handlers bound to a member of an engine object, called from a snapshot after an earlier
// handler of the same notification destroyed their object: they are skipped (the sanitizer build
// would see the freed component otherwise). Objects that are not the engine's keep being called.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/base/Delegate.h"
#include "platform/engine/base/Event.h"
#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/UIEvent.h"

using namespace Zemble;

namespace {

std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// A listener whose handler may destroy another listener first.
class Listener : public ScriptBehaviour {
    ZEMBLE_COMPONENT(Listener, ScriptBehaviour)
public:
    std::string label;
    std::function<void()> before;
    void Hear(int value) {
        if (auto call = before) call();
        Heard().push_back(label + ":" + std::to_string(value));
    }
    int Count() { return 7; }
};

// A host object of its own (not the engine's): it has no life to check and is always called.
struct HostListener {
    std::vector<int> values;
    void Hear(int value) { values.push_back(value); }
};

using Handler = Delegate<void(int)>;

// The three ways a notification goes round, each as "subscribe, then raise".
struct Channel {
    const char* name;
    std::function<void(const Handler&)> add;
    std::function<void(int)> raise;
};

} // namespace
ZEMBLE_REGISTER_COMPONENT(Listener)

TEST(DeadHandlerTargets, AHandlerWhoseTargetAnEarlierOneDestroyedIsSkipped) {
    struct Kill {
        const char* name;
        std::function<void(Listener* victim)> destroy;
        bool victimHears;  // in the same notification
    };
    const Kill kills[] = {
        {"the target at once", [](Listener* v) { Object::DestroyImmediate(v); }, false},
        {"the target's game object at once", [](Listener* v) { Object::DestroyImmediate(v->gameObject()); }, false},
        {"the parent of the target's object at once",
         [](Listener* v) { Object::DestroyImmediate(v->transform()->parent()->gameObject()); }, false},
        // Destroy waits for the end of the frame: the target is still whole and hears it.
        {"the target's game object at the end of the frame", [](Listener* v) { Object::Destroy(v->gameObject()); }, true},
    };
    for (const Kill& kill : kills) {
        Event<int> event;
        Events::UIEvent<int> uiEvent;
        Handler multicast;
        const Channel channels[] = {
            {"Event", [&](const Handler& h) { event.Add(h); }, [&](int v) { event.Invoke(v); }},
            {"UIEvent", [&](const Handler& h) { uiEvent.AddListener(Events::UIAction<int>(h)); }, [&](int v) { uiEvent.Invoke(v); }},
            {"Delegate", [&](const Handler& h) { multicast += h; }, [&](int v) { multicast.Invoke(v); }},
        };
        for (const Channel& channel : channels) {
            SCOPED_TRACE(std::string(channel.name) + ", " + kill.name);
            FrameStepper frames;
            Heard().clear();
            GameObject* panel = GameObject::Create("Panel");
            auto* first = GameObject::Create("First")->AddComponent<Listener>();
            GameObject* victimObject = GameObject::Create("Victim");
            victimObject->transform()->SetParent(panel->transform());
            Ref<Listener> victim = victimObject->AddComponent<Listener>();
            first->label = "first";
            victim->label = "victim";
            HostListener host;
            first->before = [&] { kill.destroy(victim.get()); };
            channel.add(Handler::FromMember(first, &Listener::Hear));
            channel.add(Handler::FromMember(victim.get(), &Listener::Hear));
            channel.add(Handler::FromMember(&host, &HostListener::Hear));
            channel.raise(1);
            // The first handler destroys the victim before it notes its own line.
            const std::vector<std::string> expected =
                kill.victimHears ? std::vector<std::string>{"first:1", "victim:1"} : std::vector<std::string>{"first:1"};
            EXPECT_EQ(Heard(), expected);
            EXPECT_EQ(host.values, std::vector<int>{1});
            frames.Step();
            EXPECT_FALSE(victim);
            // Later notifications skip the dead handler too, and still reach the host object.
            first->before = nullptr;
            Heard().clear();
            channel.raise(2);
            EXPECT_EQ(Heard(), std::vector<std::string>{"first:2"});
            EXPECT_EQ(host.values, (std::vector<int>{1, 2}));
            Object::DestroyImmediate(first->gameObject());
            if (GameObject* p = GameObject::Find("Panel")) Object::DestroyImmediate(p);
            event.Clear();
            uiEvent.RemoveAllListeners();
            multicast = nullptr;
        }
    }
}

// A delegate with a result on a destroyed target gives the type's default value; the same
// delegate on a host object still answers.
TEST(DeadHandlerTargets, AResultFromADestroyedTargetIsTheDefault) {
    FrameStepper frames;
    auto* listener = GameObject::Create("Counter")->AddComponent<Listener>();
    const auto count = Delegate<int()>::FromMember(listener, &Listener::Count);
    EXPECT_EQ(count(), 7);
    Object::DestroyImmediate(listener->gameObject());
    EXPECT_EQ(count(), 0);
    struct Host {
        int Count() { return 3; }
    } host;
    EXPECT_EQ(Delegate<int()>::FromMember(&host, &Host::Count)(), 3);
}

// The guard a component takes around a call into the scripts.
TEST(DeadHandlerTargets, TheAliveCheckSeesOnlyAnObjectThatIsGone) {
    FrameStepper frames;
    struct Case {
        const char* name;
        std::function<void(GameObject*)> during;
        bool alive;
    };
    const Case cases[] = {
        {"nothing happens", [](GameObject*) {}, true},
        {"destroyed at once", [](GameObject* go) { Object::DestroyImmediate(go); }, false},
        {"destroyed at the end of the frame", [](GameObject* go) { Object::Destroy(go); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("Guarded");
        auto* component = go->AddComponent<Listener>();
        EXPECT_EQ(SurvivesCall(component, [&] { c.during(go); }), c.alive);
        frames.Step();
        if (GameObject* left = GameObject::Find("Guarded")) Object::DestroyImmediate(left);
    }
    EXPECT_FALSE(AliveCheck(nullptr));
}
