#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CanvasUpdateRegistry.h"

using namespace Zemble::UI;

namespace {

// Notes its name at the layout and pre-render steps.
class Element : public ICanvasElement {
public:
    Element(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(&log) {}
    void Rebuild(CanvasUpdate step) override {
        if (step == CanvasUpdate::Layout) log_->push_back("layout " + name_);
        if (step == CanvasUpdate::PreRender) log_->push_back("graphic " + name_);
    }
    Zemble::Transform* GetTransform() const override { return nullptr; }
    bool IsDestroyed() const override { return false; }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

} // namespace

// Elements that leave and come back again and again before the queues run (pooled objects
// switched off and on) are rebuilt once, in the order of their last marking.
TEST(CanvasUpdateRegistryTest, ElementsLeavingAndComingBackManyTimesAreRebuiltOnceInTheOrderOfTheirLastMarking) {
    CanvasUpdateRegistry::PerformUpdate();  // whatever earlier tests left
    std::vector<std::string> log;
    Element a("a", log), b("b", log), c("c", log);
    auto gone = std::make_unique<Element>("gone", log);
    EXPECT_TRUE(CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(&a));
    EXPECT_TRUE(CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(gone.get()));
    EXPECT_TRUE(CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(&b));
    EXPECT_TRUE(CanvasUpdateRegistry::TryRegisterCanvasElementForGraphicRebuild(&c));
    EXPECT_TRUE(CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(&c));
    // Far more leavings than the queue holds elements, so the left slots are cleared out meanwhile.
    for (int i = 0; i < 200; ++i) {
        CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(i % 2 ? &a : &c);
        EXPECT_TRUE(CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(i % 2 ? &a : &c));
        EXPECT_FALSE(CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(&b));
    }
    EXPECT_TRUE(CanvasUpdateRegistry::TryRegisterCanvasElementForGraphicRebuild(&a));
    EXPECT_FALSE(CanvasUpdateRegistry::TryRegisterCanvasElementForGraphicRebuild(&a));
    // A copy of a queued element is an element of its own, not queued.
    Element copy = b;
    EXPECT_TRUE(CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(&copy));
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(&copy);
    gone.reset();

    CanvasUpdateRegistry::PerformUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"layout b", "layout c", "layout a", "graphic a"}));

    // Run, the queues take the elements again.
    log.clear();
    EXPECT_TRUE(CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(&b));
    EXPECT_TRUE(CanvasUpdateRegistry::TryRegisterCanvasElementForGraphicRebuild(&b));
    CanvasUpdateRegistry::PerformUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"layout b", "graphic b"}));
}
