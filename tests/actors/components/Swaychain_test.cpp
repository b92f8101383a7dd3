/*
 * Checks the swaying bone chains: how they are found and built, how they move, and whether the
 * scene nodes follow the simulated particles. A fixture builds a small skeleton with one hanging
 * chain, and Init turns it into particles, so a test that changes the tree's shape or scale does
 * so before Init. After that, frames move the character and the tests compare nodes with particles
 * or with known lengths. The last test builds its own scenes instead and runs each twice, with and
 * without lanes, to compare the results.
 */
#include "actors/components/Swaychain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "actors/components/DynamicBoneCollider.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace {

using Takrel::DynamicBoneCollider;
using Takrel::Swaychain;
using Zemble::Transform;
using Zemble::Vector3;

// The parent is set without keeping the world placement and the local position follows, so `local`
// holds as given wherever the parent stands.
Transform* Node(const std::string& name, Transform* parent, const Vector3& local) {
    auto* go = Zemble::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(local);
    return go->transform();
}

class SwaychainTest : public ::testing::Test {
protected:
    void SetUp() override {
        character = Zemble::GameObject::Create("Hero")->transform();
        auto* holder = Node("GameObject", character, Vector3::zero);
        bip = Node("Bip001", holder, Vector3(0, 2, 0));
        auto* pelvis = Node("Bip001 Pelvis", bip, Vector3::zero);
        auto* spine = Node("Bip001 Spine", pelvis, Vector3::zero);
        Node("Bip001 L Thigh", spine, Vector3(0.1f, 0, 0));
        Node("Bip001 R Thigh", spine, Vector3(-0.1f, 0, 0));
        // A hanging chain of three links, 0.5 apart.
        Transform* link = Node("bone_01", bip, Vector3(1, 0, 0));
        chainRoot = link;
        for (const char* name : {"bone_02", "bone_03", "bone_04"}) link = Node(name, link, Vector3(0, -0.5f, 0));
        sway = character->gameObject()->AddComponent<Swaychain>();
    }
    // The leading 0 goes with the list rootNamesRole0, and 60 is the rate of sub-steps a second.
    // The downward -9.8 and the small sideways 0.01 are what make the chain hang and drift towards
    // +x.
    void Init() { sway->InitSwaychain(0, 60, 0.1f, 0.05f, 0.1f, 0, 0.02f, 0, -9.8f, 0, 0.01f, 0, 0); }
    // Follows the first child down to the end. A branch added later is a second child and is left
    // out, so the indexes still mean bone_01 to bone_04 in a forked chain.
    std::vector<Transform*> Links() {
        std::vector<Transform*> links{chainRoot};
        while (links.back()->childCount() > 0) links.push_back(links.back()->GetChild(0));
        return links;
    }

    Zemble::FrameStepper frames;
    Transform* character = nullptr;
    Transform* bip = nullptr;
    Transform* chainRoot = nullptr;
    Swaychain* sway = nullptr;
};

TEST_F(SwaychainTest, FindsRootsAddsThighCollidersAndBuildsTheChain) {
    Init();
    ASSERT_EQ(sway->m_BoneRoots.size(), 1u);
    ASSERT_EQ(sway->chains().size(), 1u);
    EXPECT_EQ(sway->chains()[0].second.size(), 4u);
    EXPECT_FLOAT_EQ(sway->longestChain(), 1.5f);
    ASSERT_EQ(sway->Colliders.size(), 2u);
    EXPECT_FLOAT_EQ(sway->leftThighCollider()->m_Radius, 0.18f);
    // The half segment is half the height less the radius: 0.88 / 2 - 0.18 = 0.26. The round caps
    // of the capsule lie beyond it.
    EXPECT_FLOAT_EQ(sway->leftThighCollider()->HalfSegment(), 0.26f);
    Init();
    EXPECT_EQ(sway->Colliders.size(), 4u) << "each call appends again";

    // A character without the expected bones must end up with no roots and no chains instead of
    // failing.
    auto* bare = Zemble::GameObject::Create("NoSkeleton")->AddComponent<Swaychain>();
    bare->InitSwaychain(0, 60, 0, 0, 0, 0, 0, 0, -9.8f, 0, 0, 0, 0);
    EXPECT_TRUE(bare->m_BoneRoots.empty());
    EXPECT_TRUE(bare->chains().empty());
}

TEST_F(SwaychainTest, AtMostThreeSubStepsAndRestLengthsKept) {
    Init();
    // 0.1 seconds at 60 a second would be six sub-steps, but a call runs three at most.
    sway->Simulate(0.1f);
    EXPECT_EQ(sway->lastSubSteps(), 3) << "the rest of the frame is dropped";
    // Slightly more than one sub-step, so that rounding cannot turn it into none. Had the three
    // dropped steps been kept as time owed, more than one would run here.
    sway->Simulate(1.0f / 60.0f + 1e-4f);
    EXPECT_EQ(sway->lastSubSteps(), 1);
    frames.Step(30, 1.0 / 30);
    const auto links = Links();
    for (size_t i = 1; i < links.size(); ++i)
        EXPECT_NEAR((links[i]->position() - links[i - 1]->position()).magnitude(), 0.5f, 1e-3f) << i;
    // The chain root stands at x = 1 and does not swing, so the last node can only get past 1.02
    // by the sideways force.
    EXPECT_GT(links.back()->position().x, 1.02f) << "blown sideways by the force";
}

TEST_F(SwaychainTest, CollidersKeepParticlesOutOfTheirCapsule) {
    auto* go = Zemble::GameObject::Create("Thigh");
    auto* capsule = go->AddComponent<DynamicBoneCollider>();
    capsule->m_Radius = 0.18f;
    capsule->m_Height = 0.88f;
    // The first particle is nearest to the segment at (0.1, 0, 0) and is pushed straight up to
    // 0.2. The second lies beyond the end and is pushed along x to 0.26 + 0.2 = 0.46. The third is
    // already 0.5 away and must not be touched.
    struct Case {
        Vector3 in, out;
    };
    // Along x the segment runs from -0.26 to 0.26; a particle of radius 0.02 keeps 0.2 away.
    for (const Case& c : {Case{Vector3(0.1f, 0.05f, 0), Vector3(0.1f, 0.2f, 0)},
                          Case{Vector3(0.4f, 0, 0), Vector3(0.46f, 0, 0)}, Case{Vector3(0, 0.5f, 0), Vector3(0, 0.5f, 0)}}) {
        Vector3 p = c.in;
        capsule->Collide(p, 0.02f);
        EXPECT_NEAR(p.x, c.out.x, 1e-5f);
        EXPECT_NEAR(p.y, c.out.y, 1e-5f);
    }
    // Turned inside, the capsule holds particles in: the one at 0.5 is drawn back to 0.2, the same
    // distance as before, with the particle radius still added.
    capsule->m_Bound = DynamicBoneCollider::Bound::Inside;
    Vector3 p(0, 0.5f, 0);
    capsule->Collide(p, 0.02f);
    EXPECT_NEAR(p.y, 0.2f, 1e-5f);
}

TEST_F(SwaychainTest, WeightZeroFreezesAndOneResumesWithoutAJump) {
    Init();
    frames.Step(10, 1.0 / 30);
    sway->SetWeight(0);
    frames.Step(2, 1.0 / 30);
    const auto links = Links();
    EXPECT_NEAR(links.back()->localPosition().x, 0.0f, 1e-5f) << "rest pose";
    character->SetPosition(Vector3(5, 0, 0));  // the character moved while frozen
    // Taken after the move: the nodes have gone along with the character as its children, while
    // particles left from before the freeze would be 5 units behind. Setting the weight back to 1
    // must start from where the nodes are now.
    const Vector3 before = links.back()->position();
    sway->SetWeight(1);
    frames.Step(1, 1.0 / 60);
    EXPECT_LT((links.back()->position() - before).magnitude(), 0.1f);
}

// The step derives world poses from cached parent poses and writes local values back; the
// nodes must end where their particles are, also below a fork (a node with two children keeps
// its rotation) and for a node moved under another parent after the chains were made.
TEST_F(SwaychainTest, NodesEndWhereTheirParticlesAre) {
    Transform* fork = Links()[1];
    // The branch is 0.5 long as well (0.3 and 0.4 at a right angle), and with its own child it
    // brings the chain from four particles to six.
    Transform* branch = Node("bone_b2", fork, Vector3(0.3f, -0.4f, 0));
    Node("bone_b3", branch, Vector3(0, -0.5f, 0));
    Init();
    ASSERT_EQ(sway->chains()[0].second.size(), 6u);
    auto expectAtParticles = [&](const char* when, const std::vector<std::string>& names) {
        for (const auto& p : sway->chains()[0].second) {
            // A particle need not have a node, so this is checked before the name is read.
            Transform* bone = p.bone.get();
            if (bone && std::find(names.begin(), names.end(), bone->name()) != names.end()) {
                EXPECT_NEAR((bone->position() - p.position).magnitude(), 0.0f, 1e-4f) << when << " " << bone->name();
            }
        }
    };
    // The sudden move sets the chain swinging; at rest a node that ignored its particle would not
    // be noticed.
    character->SetPosition(Vector3(0, 0, 1));
    frames.Step(20, 1.0 / 30);
    expectAtParticles("fork", {"bone_01", "bone_02", "bone_03", "bone_04", "bone_b2", "bone_b3"});

    // bone_03 goes under the skeleton (world placement kept); the step must not use its old parent.
    Links()[2]->SetParent(bip, true);
    character->SetPosition(Vector3(0.5f, 0, 1));
    frames.Step(20, 1.0 / 30);
    expectAtParticles("moved", {"bone_02", "bone_03", "bone_b2", "bone_b3"});
}

// Below uniform scales and unit rotations a node's world matrix is worked out from its world
// rotation; below anything else it is the full product. Either way the nodes follow their
// particles.
TEST_F(SwaychainTest, NodesEndWhereTheirParticlesAreUnderScaledLinks) {
    struct Case {
        Vector3 scale;
        Zemble::Quaternion rotation;
    };
    // The first two cases are uniform scales, the second one mirrored. The third is uneven, and
    // the last is a quaternion of squared length 0.09 + 1.21 = 1.3, so not a unit rotation.
    for (const Case& c : {Case{Vector3(2, 2, 2), Zemble::Quaternion::identity},
                          Case{Vector3(-1, -1, -1), Zemble::Quaternion::identity},
                          Case{Vector3(1, 2, 0.5f), Zemble::Quaternion::identity},
                          Case{Vector3::one, Zemble::Quaternion(0.3f, 0, 0, 1.1f)}}) {
        const Vector3& scale = c.scale;
        Links()[1]->SetLocalScale(scale);
        Links()[1]->SetLocalRotation(c.rotation);
        // Runs after the scale and rotation are set, as the chains are built from the tree as it
        // stands at this call.
        Init();
        character->SetPosition(Vector3(0, 0, 1));
        frames.Step(20, 1.0 / 30);
        character->SetPosition(Vector3(0.5f, 0, 0));
        frames.Step(5, 1.0 / 30);
        for (const auto& p : sway->chains()[0].second)
            EXPECT_NEAR((p.bone->position() - p.position).magnitude(), 0.0f, 1e-4f) << scale << " " << p.bone->name();
        // One frame at weight 0 puts the nodes back to their rest pose, so that the next case
        // builds its chains from that and not from a swung one.
        sway->SetWeight(0);
        frames.Step(1, 1.0 / 30);
        sway->SetWeight(1);
        character->SetPosition(Vector3::zero);
    }
}

TEST_F(SwaychainTest, ASecondRootUnderASharedNameStaysARoot) {
    Transform* twin = Node("bone_01", bip, Vector3(-1, 0, 0));
    Node("bone_02", twin, Vector3(0, -0.5f, 0));
    // The name is listed twice so that both nodes called bone_01 are taken as roots.
    sway->rootNamesRole0 = {"bone_01", "bone_01"};
    Init();
    // Chains are kept by name, so both trees share one entry: four particles of the first and two
    // of the second. Index 4 is the twin itself and must have no parent, or it would be tied to
    // the last link of the first tree.
    ASSERT_EQ(sway->chains().size(), 1u);
    ASSERT_EQ(sway->chains()[0].second.size(), 6u);
    EXPECT_EQ(sway->chains()[0].second[4].parentIndex, -1);
    frames.Step(20, 1.0 / 30);
    // A root keeps to its place in the skeleton, here x = -1 at the height of 2, and only what is
    // below it swings.
    EXPECT_NEAR((twin->position() - Vector3(-1, 2, 0)).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((twin->GetChild(0)->position() - twin->position()).magnitude(), 0.5f, 1e-3f);
}

// Like chains are stepped and written back four side by side; that must give what working
// each on its own gives, also where the lanes must give way to the one-by-one form (a scaled
// link, lanes of one shape whose nodes differ, a mirrored character, trees that are not
// separate, a node moved to another parent). Two copies of a scene, one with the lanes off,
// move the same way and are compared.
TEST(SwaychainLanes, SideBySideStepsMatchChainByChainSteps) {
    using Roots = std::vector<Transform*>;
    struct Case {
        const char* name;
        std::vector<int> links;  // per chain root
        // A group takes up to four chains of like shape, and a chain left alone forms none. Six
        // chains give 4 + 2, so two groups; five give one group and one chain over. Lengths 3, 4,
        // 3, 4, 3, 6 give one group of threes and one of fours, and the 6 stays alone.
        size_t groups;
        bool sharedName = false, collider = false, fork = false;
        Swaychain::FreezeAxis freeze = Swaychain::FreezeAxis::None;
        std::function<void(Transform* character, const Roots& roots, Swaychain& sway)> setup = nullptr;
        std::function<void(Transform* character, const Roots& roots)> midway = nullptr;  // after 20 frames
        double frame = 1.0 / 30;  // two sub-steps a frame at 60 a second
    };
    const auto none = Swaychain::FreezeAxis::None;
    const std::vector<Case> cases = {
        {"six like chains", {5, 5, 5, 5, 5, 5}, 2},
        {"twenty like chains, in more runs than one", std::vector<int>(20, 4), 5},
        {"frames shorter than a sub-step", {4, 4, 4, 4, 4, 4, 4, 4}, 2, false, false, false, none, nullptr, nullptr, 1.0 / 90},
        {"mixed lengths", {3, 4, 3, 4, 3, 6}, 2},
        {"roots under one name", {4, 4, 4, 4, 4}, 1, true},
        {"a collider in the way", {4, 4, 4, 4, 4}, 1, false, true},
        {"a frozen axis", {4, 4, 4}, 1, false, false, false, Swaychain::FreezeAxis::X},
        {"forked chains", {4, 4, 4}, 1, false, false, true, Swaychain::FreezeAxis::Z},
        {"tips at the ends", {4, 4, 4, 4}, 1, false, false, false, none,
         [](Transform*, const Roots&, Swaychain& sway) { sway.m_EndLength = 0.5f; }},
        {"a scaled link in one chain", {4, 4, 4, 4}, 1, false, false, false, none,
         [](Transform*, const Roots& roots, Swaychain&) { roots[2]->GetChild(0)->SetLocalScale(Vector3(1, 2, 1)); }},
        {"an excluded twig in one chain", {4, 4, 4, 4}, 1, false, false, false, none,
         [](Transform*, const Roots& roots, Swaychain& sway) {
             sway.Exclusions.emplace_back(Node("twig", roots[1]->GetChild(0), Vector3(0.1f, 0, 0)));
         }},
        {"a mirrored character", {4, 4, 4, 4}, 1, false, false, false, none,
         [](Transform* character, const Roots&, Swaychain&) { character->SetLocalScale(Vector3(-1, -1, -1)); }},
        {"a root below another chain", {4, 4, 4, 4}, 1, false, false, false, none,
         [](Transform*, const Roots& roots, Swaychain&) { roots[3]->SetParent(roots[0]->GetChild(0)->GetChild(0), false); }},
        {"a last node moved to another parent", {4, 4, 4, 4}, 1, false, false, false, none, nullptr,
         [](Transform* character, const Roots& roots) { roots[1]->GetChild(0)->GetChild(0)->GetChild(0)->SetParent(character, false); }},
        {"a node destroyed in one chain", {4, 4, 4, 4}, 1, false, false, false, none, nullptr,
         [](Transform*, const Roots& roots) { Zemble::Object::DestroyImmediate(roots[2]->GetChild(0)->GetChild(0)->gameObject()); }},
    };
    for (const Case& c : cases) {
        Zemble::FrameStepper frames;
        struct Scene {
            Transform* character;
            Swaychain* sway;
            Roots roots;
        };
        auto build = [&](bool lanes) {
            Scene scene;
            scene.character = Zemble::GameObject::Create("Hero")->transform();
            scene.sway = scene.character->gameObject()->AddComponent<Swaychain>();
            Swaychain* sway = scene.sway;
            for (size_t r = 0; r < c.links.size(); ++r) {
                const std::string name = c.sharedName ? "link" : "root" + std::to_string(r);
                Transform* link = Node(name, scene.character, Vector3(0.3f * static_cast<float>(r), 0, 0));
                scene.roots.push_back(link);
                sway->m_BoneRoots.emplace_back(link);
                for (int i = 1; i < c.links[r]; ++i) {
                    // The offset depends on the root's number and on the depth, so no two chains
                    // hang alike, and a value put into the wrong lane shows up in the comparison.
                    link = Node("link", link, Vector3(0.02f * static_cast<float>(r), -0.2f, 0.01f * static_cast<float>(i)));
                    if (c.fork && i == 1) Node("twig", link, Vector3(0.1f, -0.1f, 0));
                }
            }
            if (c.collider) {
                auto* ball = Node("Ball", scene.character, Vector3(0.6f, -0.5f, 0.1f))->gameObject()->AddComponent<DynamicBoneCollider>();
                ball->m_Radius = 0.25f;
                sway->Colliders.emplace_back(ball);
            }
            sway->m_UpdateRate = 60;
            sway->m_Damping = 0.1f;
            sway->m_Elasticity = 0.05f;
            sway->m_Stiffness = 0.3f;
            sway->m_Inert = 0.4f;
            sway->m_Radius = 0.05f;
            sway->stiffnessCurve = Zemble::AnimationCurve::Linear(0, 1, 1, 0.2f);
            sway->Gravity = Vector3(0, -9.8f, 0);
            sway->Force = Vector3(0.002f, 0, 0.001f);
            sway->m_FreezeAxis = c.freeze;
            sway->laneSteps = lanes;
            // Runs before SetupParticles, so that the changed scale, parent, end length or
            // exclusion is part of the chains. The midway changes come after it on purpose and
            // meet chains that are already built.
            if (c.setup) c.setup(scene.character, scene.roots, *sway);
            sway->SetupParticles();
            return scene;
        };
        const Scene alone = build(false), side = build(true);
        // The group count is the same with the lanes off, since laneSteps only decides how the
        // chains are stepped. Checking it in both scenes shows that the case really has groups to
        // compare.
        EXPECT_EQ(alone.sway->laneGroupCount(), c.groups) << c.name;
        ASSERT_EQ(side.sway->laneGroupCount(), c.groups) << c.name;
        // 40 frames, with the midway change at the half, so that the chains are in full swing
        // before and after it.
        for (int f = 0; f < 40; ++f) {
            if (f == 20 && c.midway) {
                c.midway(alone.character, alone.roots);
                c.midway(side.character, side.roots);
            }
            const Vector3 at(std::sin(0.3f * static_cast<float>(f)), 0, 0.5f * std::cos(0.2f * static_cast<float>(f)));
            alone.character->SetPosition(at);
            side.character->SetPosition(at);
            // One step moves both scenes, so they see the same frame times and sub-steps and any
            // difference comes from the lanes.
            frames.Step(1, c.frame);
        }
        const auto& a = alone.sway->chains();
        const auto& b = side.sway->chains();
        ASSERT_EQ(a.size(), b.size()) << c.name;
        for (size_t k = 0; k < a.size(); ++k)
            for (size_t i = 0; i < a[k].second.size(); ++i) {
                const auto& p = a[k].second[i];
                const auto& q = b[k].second[i];
                const std::string where = std::string(c.name) + " " + std::to_string(k) + ":" + std::to_string(i);
                EXPECT_NEAR((p.position - q.position).magnitude(), 0.0f, 1e-5f) << where;
                EXPECT_NEAR((p.previousPosition - q.previousPosition).magnitude(), 0.0f, 1e-5f) << where;
                // Some particles have no node, such as the tips beyond the last link. Their
                // positions are compared above all the same.
                if (!p.bone) continue;
                EXPECT_NEAR((p.bone->position() - q.bone->position()).magnitude(), 0.0f, 1e-5f) << where;
                // The dot product of two equal unit quaternions is 1. The opposite sign would be
                // the same rotation but give -1, so the signs must agree too.
                EXPECT_NEAR(Zemble::Quaternion::Dot(p.bone->localRotation(), q.bone->localRotation()), 1.0f, 1e-5f) << where;
            }
    }
}

} // namespace
