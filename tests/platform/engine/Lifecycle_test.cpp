/*
 * Records the callbacks a component gets while it is added, stepped through frames and destroyed
 * with its object, and compares their order with a fixed list. The probe writes to whichever log
 * gLog points at, and to none while it is null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/FrameStepper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"

using namespace Zemble;

namespace {
std::vector<std::string>* gLog = nullptr;

class Probe : public ScriptBehaviour {
    ZEMBLE_COMPONENT(Probe, ScriptBehaviour)
public:
    std::string label = "?";

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* what) {
        if (gLog) gLog->push_back(label + "." + what);
    }
};
} // namespace

ZEMBLE_REGISTER_COMPONENT(Probe, ZEMBLE_FIELD(label))

TEST(LifecycleSmoke, AddStepDestroy) {
    FrameStepper frames;
    std::vector<std::string> log;
    gLog = &log;
    auto* go = GameObject::Create("A");
    auto* p = go->AddComponent<Probe>();
    p->label = "a";
    frames.Step();
    Ref<GameObject> ref(go);
    Object::Destroy(go);
    frames.Step();
    EXPECT_TRUE(ref == nullptr);
    gLog = nullptr;
    // Awake and OnEnable run inside AddComponent, before the label is set, hence the "?". Destroy
    // is deferred: the second step still updates the probe before disabling and destroying it.
    std::vector<std::string> expected{"?.Awake", "?.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                      "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"};
    EXPECT_EQ(log, expected);
}
