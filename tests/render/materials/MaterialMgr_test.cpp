/*
 * Tests the manager that swaps a renderer's shared materials for private copies and can put the
 * originals back. On a first clone it records the originals, in one map for single clones and
 * another for whole arrays, and puts the copies on the renderer; resuming restores the originals,
 * drops the records and destroys the copies. The two maps must agree when both kinds of clone are
 * used on one renderer. The manager is a singleton, so the fixture stops it before and after each
 * test.
 */
#include <gtest/gtest.h>

#include "render/materials/MaterialMgr.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/MeshRenderer.h"
#include "support/LogCapture.h"

using Zemble::GameObject;
using Zemble::Material;
using Zemble::MeshRenderer;
using Zemble::Ref;

namespace {

class MaterialMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Records left by an earlier test would otherwise change the map sizes counted here.
        mgr.OnGameStop();
        a = Material::Create(static_cast<Zemble::Shader*>(nullptr));
        a->SetName("A");
        b = Material::Create(static_cast<Zemble::Shader*>(nullptr));
        b->SetName("B");
    }
    void TearDown() override { mgr.OnGameStop(); }
    // Makes a renderer whose slots hold the given materials, with no record in the manager yet.
    MeshRenderer* MakeRenderer(std::vector<Ref<Material>> materials) {
        auto* r = GameObject::Create("R")->AddComponent<MeshRenderer>();
        r->SetSharedMaterials(std::move(materials));
        return r;
    }

    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
    MaterialMgr& mgr = MaterialMgr::Instance();
    Material* a = nullptr;
    Material* b = nullptr;
};

TEST_F(MaterialMgrTest, TwoSingleClonesGiveOneCopyAndOneRecord) {
    MeshRenderer* r = MakeRenderer({a});
    Material* first = mgr.GetClonedMaterial(r);
    Material* second = mgr.GetClonedMaterial(r);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, a);
    // The second call finds the record and returns the existing copy. Cloning again would record
    // the first copy as the original and lose the real one.
    EXPECT_EQ(first, second);
    ASSERT_EQ(mgr.sharedMaterialSingles().size(), 1u);
    EXPECT_EQ(mgr.sharedMaterialSingles().begin()->second.get(), a);
    EXPECT_EQ(mgr.GetSharedMaterial(r), a);

    mgr.ResumeSharedMaterials(r);
    EXPECT_EQ(r->sharedMaterial(), a);
    EXPECT_TRUE(mgr.sharedMaterialSingles().empty());
    // Destruction waits for the end of the frame, so the copy still exists here. The Ref compares
    // equal to null once the object is destroyed, which a raw pointer could not show.
    Ref<Material> clone(first);
    frames.Step();
    EXPECT_EQ(clone, nullptr) << "the copy is destroyed";
}

TEST_F(MaterialMgrTest, SingleThenArrayRecordsTheTrueSharedMaterialsAndResumeRestoresBoth) {
    MeshRenderer* r = MakeRenderer({a, b});
    // From here slot 0 of the renderer holds a copy, while slot 1 still holds b itself.
    Ref<Material> single(mgr.GetClonedMaterial(r));
    auto clones = mgr.GetClonedMaterials(r);
    ASSERT_EQ(clones.size(), 2u);
    EXPECT_EQ(clones[0], single) << "slot 0 keeps the copy made first";
    auto recorded = mgr.GetSharedMaterials(r);
    ASSERT_EQ(recorded.size(), 2u);
    // Slot 0 must come from the single record, not from the renderer. Otherwise resuming would put
    // back a copy that is about to be destroyed.
    EXPECT_EQ(recorded[0].get(), a) << "the array record holds the shared material, not the copy";
    EXPECT_EQ(recorded[1].get(), b);

    mgr.ResumeSharedMaterials(r);
    ASSERT_EQ(r->sharedMaterials().size(), 2u);
    EXPECT_EQ(r->sharedMaterials()[0].get(), a);
    EXPECT_EQ(r->sharedMaterials()[1].get(), b);
    EXPECT_TRUE(mgr.sharedMaterialArrays().empty());
    EXPECT_TRUE(mgr.sharedMaterialSingles().empty());
    frames.Step();
    EXPECT_EQ(clones[0], nullptr);
    EXPECT_EQ(clones[1], nullptr);
    // Only the copies are destroyed; the originals may be in use by other renderers.
    EXPECT_NE(Ref<Material>(a), nullptr);
    EXPECT_NE(Ref<Material>(b), nullptr);
}

TEST_F(MaterialMgrTest, ArrayThenSingleTakesSlotZeroOfTheArrayRecord) {
    MeshRenderer* r = MakeRenderer({a, b});
    mgr.GetClonedMaterials(r);
    // Slot 0 is already a copy when this runs, so the original has to be taken from the array
    // record.
    mgr.GetClonedMaterial(r);
    EXPECT_EQ(mgr.GetSharedMaterial(r), a);
}

TEST_F(MaterialMgrTest, NullAndEmptyArgumentsChangeNothing) {
    MeshRenderer* r = MakeRenderer({a, b});
    Material* clone = mgr.GetClonedMaterial(r);
    // Null and an empty list are ignored rather than treated as a request to clear: the copy stays
    // on the renderer and its record stays in the map.
    mgr.SetSharedMaterial(r, nullptr);
    mgr.SetSharedMaterials(r, {});
    mgr.ResumeSharedMaterials(nullptr);
    EXPECT_EQ(mgr.GetClonedMaterial(nullptr), nullptr);
    EXPECT_TRUE(mgr.GetClonedMaterials(nullptr).empty());
    EXPECT_EQ(r->sharedMaterial(), clone);
    EXPECT_EQ(mgr.sharedMaterialSingles().size(), 1u);

    MeshRenderer* plain = MakeRenderer({a});
    mgr.ResumeSharedMaterials(plain);
    EXPECT_EQ(plain->sharedMaterial(), a) << "no records: nothing changes";
}

TEST_F(MaterialMgrTest, SetSharedMaterialDropsRecordsAndDestroysCopies) {
    MeshRenderer* r = MakeRenderer({a});
    Ref<Material> clone(mgr.GetClonedMaterial(r));
    // Assigning a new shared material ends the cloned state, so the later lookup returns b from
    // the renderer and not a from an old record.
    mgr.SetSharedMaterial(r, b);
    EXPECT_EQ(r->sharedMaterial(), b);
    EXPECT_TRUE(mgr.sharedMaterialSingles().empty());
    frames.Step();
    EXPECT_EQ(clone, nullptr);
    EXPECT_EQ(mgr.GetSharedMaterial(r), b);
}

TEST_F(MaterialMgrTest, UpdateDropsAtMostOneDestroyedRecordPerMapPerFrame) {
    MeshRenderer* r1 = MakeRenderer({a});
    MeshRenderer* r2 = MakeRenderer({a});
    MeshRenderer* alive = MakeRenderer({a});
    // Each renderer gets a record in both maps, so both start at three.
    for (MeshRenderer* r : {r1, r2, alive}) {
        mgr.GetClonedMaterial(r);
        mgr.GetClonedMaterials(r);
    }
    Zemble::Object::Destroy(r1->gameObject());
    Zemble::Object::Destroy(r2->gameObject());
    // The step completes the destruction; until then Update would still see live renderers.
    frames.Step();
    // Each call removes at most one dead record per map, so the sizes go 3, 2, 1 and then stay at
    // 1 for the live renderer.
    mgr.Update();
    EXPECT_EQ(mgr.sharedMaterialSingles().size(), 2u);
    EXPECT_EQ(mgr.sharedMaterialArrays().size(), 2u);
    mgr.Update();
    EXPECT_EQ(mgr.sharedMaterialSingles().size(), 1u);
    EXPECT_EQ(mgr.sharedMaterialArrays().size(), 1u);
    mgr.Update();
    EXPECT_EQ(mgr.sharedMaterialSingles().size(), 1u) << "the live renderer keeps its record";
    EXPECT_EQ(mgr.GetSharedMaterial(alive), a);
}

TEST_F(MaterialMgrTest, KeywordsAndQueueComeBackFromTheRecordedMaterials) {
    // Queue and keyword are set on the original before cloning, since the recorded original is the
    // source they are restored from.
    a->SetRenderQueue(2450);
    a->EnableKeyword("K1");
    MeshRenderer* r = MakeRenderer({a});
    auto clones = mgr.GetClonedMaterials(r);
    clones[0]->SetRenderQueue(3000);
    clones[0]->EnableKeyword("K2");
    mgr.ResumeMaterialsKeywordsAndRenderQueue(r);
    EXPECT_EQ(clones[0]->renderQueue(), 2450);
    // The keyword set is replaced, not merged: K2, added only to the copy, is gone.
    EXPECT_EQ(clones[0]->shaderKeywords(), std::vector<std::string>{"K1"});
}

TEST_F(MaterialMgrTest, SyncRegistryIsSilentWhileSwitchedOffAndKeepsFirstNames) {
    MeshRenderer* r = MakeRenderer({a, b});
    mgr.GetClonedMaterials(r);
    mgr.RegisterSyncMaterials(r, {"x"}, {"y"});
    mgr.UnRegisterSyncMaterials(r);
    // While needSyncMaterial is off, registering and unregistering do nothing and log nothing.
    EXPECT_TRUE(mgr.syncMaterials().empty());
    EXPECT_EQ(log.Lines().size(), 0u);

    mgr.needSyncMaterial = true;
    mgr.RegisterSyncMaterials(r, {"x"}, {"y"});
    mgr.RegisterSyncMaterials(r, {"other"}, {});
    // Entries are keyed by the recorded originals, one key each for a and b, not by the copies on
    // the renderer.
    ASSERT_EQ(mgr.syncMaterials().size(), 2u);
    const auto& entries = mgr.syncMaterials().at(Ref<Material>(a));
    // The second registration of the same renderer is dropped, so the names from the first one
    // remain.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].namesA, std::vector<std::string>{"x"});
    mgr.UnRegisterSyncMaterials(r);
    EXPECT_TRUE(mgr.syncMaterials().at(Ref<Material>(a)).empty()) << "emptied sets stay";

    // A renderer that changed its slot count since it was recorded.
    r->SetSharedMaterials({r->sharedMaterials()[0]});
    mgr.RegisterSyncMaterials(r, {}, {});
    EXPECT_TRUE(log.Contains("[MaterialMgr] RegisterSyncMaterials error"));
    mgr.needSyncMaterial = false;
}

TEST_F(MaterialMgrTest, UseSharedMaterialsHandsOutTheSharedOnesAndRecordsNothing) {
    MeshRenderer* r = MakeRenderer({a});
    mgr.useSharedMaterials = true;
    EXPECT_EQ(mgr.GetClonedMaterial(r), a);
    EXPECT_TRUE(mgr.sharedMaterialSingles().empty());
    // The manager is shared by all tests in the process, so the flag is put back.
    mgr.useSharedMaterials = false;
}

} // namespace
