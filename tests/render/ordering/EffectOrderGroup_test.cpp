// Sorting offsets per effect name on real renderers, and the ring of cached object names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/MeshRenderer.h"
#include "render/ordering/EffectOrderGroup.h"
#include "render/ordering/ObjectNameMgr.h"

using namespace Zemble;

namespace {

// The offsets and the next-offset counter are static, so they are reset before and after each
// test; otherwise the expected numbers would depend on which tests ran earlier.
class EffectOrderGroups : public ::testing::Test {
protected:
    FrameStepper frames;

    void SetUp() override { EffectOrderGroup::OnGameStop(); }
    void TearDown() override { EffectOrderGroup::OnGameStop(); }

    // An effect object with a renderer on itself and one on an inactive child.
    static GameObject* Effect(const std::string& name, int order) {
        // The object's name is the key the offsets are stored under. The root gets the given order
        // and the child one more, so an order of 5 reads back as {5, 6}.
        GameObject* go = GameObject::Create(name);
        go->AddComponent<MeshRenderer>()->sortingOrder = order;
        GameObject* child = GameObject::Create("Glow");
        child->transform()->SetParent(go->transform(), false);
        child->AddComponent<MeshRenderer>()->sortingOrder = order + 1;
        child->SetActive(false);
        return go;
    }
    // Passing true includes inactive children, without which the hidden child's order would be
    // missing from the result.
    static std::vector<int> Orders(GameObject* go) {
        std::vector<int> out;
        for (Renderer* r : go->GetComponentsInChildren<Renderer>(true)) out.push_back(r->sortingOrder);
        return out;
    }
};

// Each new name takes the next multiple of 10: fx_fire gets 0 and fx_ice gets 10. A refresh adds
// to the current order rather than to a remembered one, so fx_ice goes 5, 15, 25. A second object
// of that name reuses the 10, giving 100 + 10 = 110, and the counter stays at 20.
TEST_F(EffectOrderGroups, NamesTakeOffsetsInTheOrderMetAndEachRefreshAddsAgain) {
    Ref<GameObject> first(Effect("fx_fire", 5));
    Ref<GameObject> second(Effect("fx_ice", 5));
    Ref<GameObject> sameName(Effect("fx_ice", 100));

    EffectOrderGroup::RefreshRenderOrder(first.get());
    EXPECT_EQ(Orders(first.get()), (std::vector<int>{5, 6}));  // offset 0
    EffectOrderGroup::RefreshRenderOrder(second.get());
    EXPECT_EQ(Orders(second.get()), (std::vector<int>{15, 16}));  // inactive child included
    EffectOrderGroup::RefreshRenderOrder(second.get());
    EXPECT_EQ(Orders(second.get()), (std::vector<int>{25, 26}));
    EffectOrderGroup::RefreshRenderOrder(sameName.get());
    EXPECT_EQ(Orders(sameName.get()), (std::vector<int>{110, 111}));
    EXPECT_EQ(EffectOrderGroup::nextOffset(), 20);

    // A null object is ignored and does not use up an offset.
    EffectOrderGroup::RefreshRenderOrder(nullptr);
    EXPECT_EQ(EffectOrderGroup::nextOffset(), 20);
}

TEST_F(EffectOrderGroups, OffsetsWrapToMinusThirtyThousandAfterThreeThousandNames) {
    std::vector<Ref<GameObject>> effects;
    // Names 0 to 2999 take 0, 10, up to 29990. The next step would reach 30000 and becomes -30000
    // instead.
    for (int i = 0; i < 3000; ++i) {
        effects.emplace_back(Effect("fx_many_" + std::to_string(i), 0));
        EffectOrderGroup::RefreshRenderOrder(effects.back().get());
    }
    EXPECT_EQ(Orders(effects[2999].get())[0], 29990);
    EXPECT_EQ(EffectOrderGroup::nextOffset(), -30000);
    Ref<GameObject> next(Effect("fx_many_next", 0));
    EffectOrderGroup::RefreshRenderOrder(next.get());
    EXPECT_EQ(Orders(next.get())[0], -30000);
    EXPECT_EQ(EffectOrderGroup::nextOffset(), -29990);

    EffectOrderGroup::OnGameStop();
    EXPECT_EQ(EffectOrderGroup::nextOffset(), 0);
    // This name had offset 50 before the stop. Met again as the first name afterwards, it gets 0.
    Ref<GameObject> again(Effect("fx_many_5", 0));
    EffectOrderGroup::RefreshRenderOrder(again.get());
    EXPECT_EQ(Orders(again.get())[0], 0);  // offsets forgotten: met anew
}

// The set of empty names outlives OnGameStop, unlike the offsets: a name put there by an object
// without renderers stays unshifted even when a later object of that name has some.
TEST_F(EffectOrderGroups, ANameFirstMetWithoutRenderersIsNeverOffsetEvenAfterAStop) {
    Ref<GameObject> leader(Effect("fx_lead", 0));
    EffectOrderGroup::RefreshRenderOrder(leader.get());  // takes 0

    Ref<GameObject> bare(GameObject::Create("fx_bare"));
    EffectOrderGroup::RefreshRenderOrder(bare.get());
    EXPECT_TRUE(EffectOrderGroup::emptyNames().count("fx_bare"));
    EXPECT_EQ(EffectOrderGroup::nextOffset(), 10);  // no advance for the empty name

    EffectOrderGroup::OnGameStop();
    // Uses up offset 0 first. Otherwise fx_bare could be given 0 and still read {7, 8}, which
    // would look the same as no offset; now a wrongly given 10 would show as {17, 18}.
    Ref<GameObject> leader2(Effect("fx_lead2", 0));
    EffectOrderGroup::RefreshRenderOrder(leader2.get());  // takes 0 again
    Ref<GameObject> later(Effect("fx_bare", 7));
    EffectOrderGroup::RefreshRenderOrder(later.get());
    EXPECT_EQ(Orders(later.get()), (std::vector<int>{7, 8}));
    EXPECT_EQ(EffectOrderGroup::nextOffset(), 10);
}

TEST(ObjectNames, ARenamedObjectKeepsItsFirstNameUntilTheRingWraps) {
    FrameStepper frames;
    auto names = std::make_unique<ObjectNameMgr>();
    Ref<GameObject> first(GameObject::Create("Hero"));
    EXPECT_EQ(names->GetObjectName(first.get()), "Hero");  // slot 0
    first->SetName("Villain");
    // Points into the ring itself, so it later shows what the slot holds once it is reused.
    const std::string* cached = &names->GetObjectName(first.get());
    EXPECT_EQ(*cached, "Hero");
    EXPECT_EQ(&names->GetObjectName(first.get()), cached);  // the same string, not a copy

    std::vector<Ref<GameObject>> filler;
    // Fills slots 1 to 8190, one new object each. Looking up an object that is already cached
    // takes no slot, so the repeated lookups of the first object do not shift this count.
    for (int i = 1; i < ObjectNameMgr::kRingSize - 1; ++i) {
        filler.emplace_back(GameObject::Create("Filler"));
        names->GetObjectName(filler.back().get());
    }
    EXPECT_EQ(names->GetObjectName(first.get()), "Hero");  // slots 0..8190 taken, no wrap yet

    // Taking the last slot forgets which object owns which slot, so the first object's next lookup
    // no longer finds "Hero" and reads its current name.
    Ref<GameObject> last(GameObject::Create("Last"));
    EXPECT_EQ(names->GetObjectName(last.get()), "Last");  // slot 8191 clears the map
    Ref<GameObject> wrapped(GameObject::Create("Wrapped"));
    EXPECT_EQ(names->GetObjectName(wrapped.get()), "Wrapped");  // slot 0 again
    EXPECT_EQ(*cached, "Wrapped");
    EXPECT_EQ(names->GetObjectName(first.get()), "Villain");  // read from the object anew
}

} // namespace

// Renderers at the int range's ends already keep them when offset again.
TEST_F(EffectOrderGroups, OrdersAtTheIntRangesEndsStayThere) {
    // Takes offset 0, so that the next name gets 10 and really pushes its orders past the top of
    // the range.
    Ref<GameObject> first(Effect("fx_top", 0));
    Ref<GameObject> top(Effect("fx_top2", 2147483646));
    EffectOrderGroup::RefreshRenderOrder(first.get());
    EffectOrderGroup::RefreshRenderOrder(top.get());  // offset 10
    EXPECT_EQ(Orders(top.get()), (std::vector<int>{2147483647, 2147483647}));
    // With the two names above, the 2998th of these takes 29990 and the last takes -30000, which
    // leaves -29990 for the bottom effect.
    for (int i = 0; i < 2999; ++i) EffectOrderGroup::RefreshRenderOrder(Effect("fx_" + std::to_string(i), 0));
    ASSERT_LT(EffectOrderGroup::nextOffset(), 0);
    // Written as a subtraction because 2147483648 does not fit an int literal. The child starts
    // one higher and is also held at the minimum.
    Ref<GameObject> bottom(Effect("fx_bottom", -2147483647 - 1));
    EffectOrderGroup::RefreshRenderOrder(bottom.get());  // a negative offset after the wrap
    EXPECT_EQ(Orders(bottom.get()), (std::vector<int>{-2147483647 - 1, -2147483647 - 1}));
}
