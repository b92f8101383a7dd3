/*
 * Follows a singleton component from creation on first access, through destruction and renewal, to
 * engine shutdown. Instance creates the object when none exists, while InstanceExisted only asks,
 * so the order of these calls matters in both tests.
 */
#include <gtest/gtest.h>

#include "framework/core/ZembleSingleton.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"

namespace {

class Probe : public Takrel::ZembleSingleton<Probe> {
    ZEMBLE_COMPONENT(Probe, Takrel::ZembleSingleton<Probe>)
public:
    int value = 0;
};

} // namespace

ZEMBLE_REGISTER_COMPONENT(Probe)

TEST(ZembleSingleton, LivesOnItsOwnNamedObjectUntilDestroyed) {
    Zemble::FrameStepper frames;
    EXPECT_FALSE(Probe::InstanceExisted());
    Probe* first = Probe::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Probe::InstanceExisted());
    // The object takes its name from the component class.
    EXPECT_EQ(first->gameObject()->name(), "Probe");
    EXPECT_EQ(Probe::Instance(), first);
    first->value = 7;
    frames.Step();
    EXPECT_EQ(Probe::Instance()->value, 7);

    Zemble::Object::Destroy(first->gameObject());
    frames.Step();
    EXPECT_FALSE(Probe::InstanceExisted());
    Probe* second = Probe::Instance();
    ASSERT_NE(second, nullptr);
    // The 7 stored above is gone, which proves a new component and not the old one found again.
    EXPECT_EQ(second->value, 0);
    EXPECT_EQ(Zemble::GameObject::Find("Probe"), second->gameObject());
}

TEST(ZembleSingleton, QuitDestroysTheInstanceObject) {
    Zemble::FrameStepper frames;
    Probe* probe = Probe::Instance();
    ASSERT_NE(probe, nullptr);
    frames.Step();
    Zemble::Engine::Quit();
    // No frame is stepped after Quit, so the object must already be gone when Quit returns.
    EXPECT_FALSE(Probe::InstanceExisted());
    EXPECT_EQ(Zemble::GameObject::Find("Probe"), nullptr);
}
