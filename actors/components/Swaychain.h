#pragma once
// Swaychain: spring bones for hair, skirts, ribbons and capes. Chains of skeleton nodes become
// point masses that move every frame with inertia, gravity, damping, elasticity toward the
// animated pose and stiffness, are kept out of (or inside) collider spheres and capsules, and
// are written back as bone rotations. InitSwaychain finds the chain roots by name for the
// character's role, adds thigh colliders and builds the chains.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "actors/components/DynamicBoneCollider.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Float4.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace Takrel {

class Swaychain : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(Swaychain, Zemble::ScriptBehaviour)
public:
    enum class FreezeAxis : int32_t { None = 0, X = 1, Y = 2, Z = 3 };

    struct BoneParticle {
        Zemble::Ref<Zemble::Transform> bone;  // null for a tip
        int32_t parentIndex = -1;
        float damping = 0, elasticity = 0, stiffness = 0, inert = 0, radius = 0;
        float distanceFromRoot = 0;
        Zemble::Vector3 position, previousPosition, tipOffset, restLocalPosition;
        Zemble::Quaternion restLocalRotation = Zemble::Quaternion::identity;
    };
    using Chain = std::vector<BoneParticle>;
    // A world matrix of the hierarchy: affine (last row 0, 0, 0, 1), so kept as three columns
    // and a translation, and multiplied as such.
    struct Affine {
        Zemble::Vector3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1}, t;
    };

    int32_t CurRole = 0;
    std::vector<std::string> rootNamesRole0;
    std::vector<std::string> rootNamesRoleOther;
    std::vector<std::string> creationRootNamesRole0;
    std::vector<std::string> creationRootNamesRoleOther;
    std::vector<Zemble::Ref<Zemble::Transform>> m_BoneRoots;
    float m_UpdateRate = 60.0f;
    float m_Damping = 0, m_Elasticity = 0, m_Stiffness = 0, m_Inert = 0, m_Radius = 0;
    Zemble::AnimationCurve dampingCurve, elasticityCurve, stiffnessCurve, inertCurve, radiusCurve;
    Zemble::Vector3 Gravity;
    Zemble::Vector3 Force;
    float m_EndLength = 0;
    Zemble::Vector3 m_EndOffset;
    std::vector<Zemble::Ref<DynamicBoneCollider>> Colliders;
    std::vector<Zemble::Ref<Zemble::Transform>> Exclusions;
    FreezeAxis m_FreezeAxis = FreezeAxis::None;
    bool isChuangJue = false;
    bool distanceCulling = false;
    Zemble::Ref<Zemble::Transform> distanceReference;
    float cullDistance = 20.0f;
    // Chains of one shape take their sub-steps four side by side, one chain a lane, with the
    // same results rounding for rounding; off, every chain is stepped on its own.
    bool laneSteps = true;

    Swaychain();

    void InitSwaychain(int role, float updateRate, float damping, float elasticity, float stiffness, float inert,
                       float radius, float gravityX, float gravityY, float gravityZ, float forceX, float forceY,
                       float forceZ);
    void SetWeight(float w);
    float GetWeight() const { return weight_; }

    float Damping() const { return m_Damping; }
    void SetDamping(float v) { m_Damping = v; }
    float Elasticity() const { return m_Elasticity; }
    void SetElasticity(float v) { m_Elasticity = v; }
    float Stiffness() const { return m_Stiffness; }
    void SetStiffness(float v) { m_Stiffness = v; }
    float Inert() const { return m_Inert; }
    void SetInert(float v) { m_Inert = v; }
    float Radius() const { return m_Radius; }
    void SetRadius(float v) { m_Radius = v; }
    const Zemble::AnimationCurve& DampingDistrib() const { return dampingCurve; }
    void SetDampingDistrib(Zemble::AnimationCurve c) { dampingCurve = std::move(c); }
    const Zemble::AnimationCurve& ElasticityDistrib() const { return elasticityCurve; }
    void SetElasticityDistrib(Zemble::AnimationCurve c) { elasticityCurve = std::move(c); }
    const Zemble::AnimationCurve& StiffnessDistrib() const { return stiffnessCurve; }
    void SetStiffnessDistrib(Zemble::AnimationCurve c) { stiffnessCurve = std::move(c); }
    const Zemble::AnimationCurve& InertDistrib() const { return inertCurve; }
    void SetInertDistrib(Zemble::AnimationCurve c) { inertCurve = std::move(c); }
    const Zemble::AnimationCurve& RadiusDistrib() const { return radiusCurve; }
    void SetRadiusDistrib(Zemble::AnimationCurve c) { radiusCurve = std::move(c); }

    // Builds the chains from m_BoneRoots (InitSwaychain does it after finding the roots).
    void SetupParticles();
    // Clamps the settings (the editor's validation).
    void OnValidate();
    // One simulation step of dt seconds (the late per-frame step runs it with the frame time).
    void Simulate(float dt);

    const std::vector<std::pair<std::string, Chain>>& chains() const { return chains_; }
    int lastSubSteps() const { return lastSubSteps_; }
    float longestChain() const { return longestChain_; }
    // Groups of like chains stepped side by side (see laneSteps).
    size_t laneGroupCount() const { return laneGroups_.size(); }
    DynamicBoneCollider* leftThighCollider() const { return leftThigh_.get(); }
    DynamicBoneCollider* rightThighCollider() const { return rightThigh_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    const std::vector<std::string>& RootNames() const;
    void AppendParticles(Chain& chain, Zemble::Transform* b, Zemble::Transform* parentNode, int parentIndex,
                         float distance);
    void UpdateParameters();
    void RestorePoses();
    void Resync();
    // One sub-step: integration, then the constraints, particle by particle.
    void Step();
    // The force of a sub-step (gravity less what the root's turn takes up, and the push).
    Zemble::Vector3 StepForce() const;
    // The constraints alone (followOnly: the chains only follow their nodes, no sub-step due).
    void Constrain(bool followOnly);
    void WriteBack();
    // The world placement of a particle's node, worked out top-down along its chain. Chains
    // are deep, and every world query of the engine walks up to the root, so a step asks the
    // hierarchy once per chain root and derives the rest from the parent's pose. World
    // matrices are kept as Affine. Below uniformly scaled nodes (the usual case) the matrix is
    // a rotation times one scale: it is built from the world rotation and inverted by its
    // transpose, with no matrix product or general inverse.
    struct Pose {
        Affine world;  // world.t is the node's world position (current even while stale)
        Zemble::Quaternion rotation = Zemble::Quaternion::identity;
        Zemble::Vector3 local;            // the node's local position when the poses were taken
        Zemble::Transform* node = nullptr;  // live through the step (nothing is destroyed meanwhile)
        float scale = 1;                  // the uniform world scale, when `similar`
        float inverseScale2 = 1;          // 1 / scale²
        int32_t above = -1;               // the particle whose node is this node's parent, or -1
        bool valid = false;               // the particle has a live node
        bool similar = false;             // world = rotation × scale (uniform scales all the way up)
        bool stale = false;               // world's matrix part to be worked out again
    };
    // What a sub-step reads of a particle's link to its parent, kept apart from the poses so
    // that the sub-steps run over a small array.
    struct Link {
        Zemble::Vector3 restOffset;  // from the parent particle to this one's rest place
        float restLength = 0;        // to the parent particle's node
        bool parentValid = false;    // the parent particle has a live node
    };
    // The placement a node is derived from: its parent's world matrix and rotation.
    struct Frame {
        Affine world;
        Zemble::Quaternion rotation = Zemble::Quaternion::identity;
        float scale = 1;
        bool similar = true;
        bool hasParent = false;
    };
    void CachePoses();
    // The pose of the node above particle i: its parent particle's, or asked of the hierarchy
    // for a root (or a node moved under another parent since the chains were made).
    static Frame AbovePose(const std::vector<Pose>& poses, size_t i, Zemble::Transform* bone);
    // The frame of bone's parent node as the hierarchy has it (none for a scene root).
    static Frame HierarchyFrame(Zemble::Transform* bone);
    static void PoseBelow(Pose& pose, Zemble::Transform* bone, const Frame& above);
    // parentPose / pose: the cached poses of the two nodes.
    static float RestLength(const BoneParticle& p, const Pose& parentPose, const Pose& pose);
    // What every particle's constraints read of the component, read once per pass.
    struct Pass {
        Zemble::Vector3 moveDelta, freezeAxis;
        float weight = 1, scaleX = 1;
        bool followOnly = false, freeze = false;
        const std::vector<DynamicBoneCollider*>* colliders = nullptr;
    };
    Pass MakePass(bool followOnly) const;
    // The constraints of particle i (not a root) of a chain of more than one particle.
    static void ConstrainOne(BoneParticle* chain, const Pose* poses, const Link* links, size_t i, const Pass& pass);
    // One sub-step of particle i: integration, then its constraints.
    static void StepOne(BoneParticle* chain, const Pose* poses, const Link* links, size_t i, bool constrain,
                        const Zemble::Vector3& force, const Pass& pass);
    // The particles from one root up to the next (a chain's second roots under a shared name
    // start their own): a run that reads nothing of the others in a sub-step.
    struct Segment {
        uint32_t chain = 0, start = 0, count = 0;
        bool inLanes = false;
        int32_t group = -1;  // its lane group
    };
    // Segments of one shape (the same parent indices from their start) stepped side by side,
    // one a lane; lanes past `lanes` repeat lane 0 and are not stored back.
    struct LaneGroup {
        std::array<uint32_t, 4> chain{}, start{};
        int lanes = 0;
        size_t count = 0;  // particles per segment
        size_t first = 0;    // the group's first entry in the per-entry lane tables
        size_t scratch = 0;  // and in laneParticles_, which the groups of one run share
        uint32_t segment = 0;  // its lane 0
        uint32_t shape = 0;    // the first group of the same shape
    };
    // One particle index of a group, lane by lane: what its sub-steps read and move.
    // Four cache lines the sub-steps read, and one only colliders and frozen axes read.
    struct alignas(64) LaneParticle {
        float px[4], py[4], pz[4];  // position
        float qx[4], qy[4], qz[4];  // previous position
        float ox[4], oy[4], oz[4];  // rest offset (a root: its node's position)
        float restLength[4], keep[4], inert[4], elasticity[4], stiffness[4], maxLength[4];
        int32_t valid = 0;  // lanes whose parent (a root: itself) has a live node
        alignas(64) float radius[4];
        float nx[4], ny[4], nz[4];  // the frozen axis's normal
    };
    // A particle's rest local position lane by lane, with its length: the write-back's turn
    // starts from it, and it does not change once the chains are made.
    struct LaneRest {
        Zemble::Vector3x4 local;
        Zemble::Float4 length;
    };
    // A particle's settings lane by lane (1 - damping, and the others as set), also fixed
    // once the chains are made.
    struct LaneParams {
        Zemble::Float4 keep, inert, elasticity, stiffness, radius;
    };
    void GroupLanes();
    void LoadLane(const LaneGroup& group, size_t i, const Pass& pass);
    void StepLanes(const LaneGroup* groups, size_t n, const Zemble::Vector3& force, const Pass& pass);
    void StoreLane(const LaneGroup& group, size_t i);
    // True when every chain is a tree of its own: no root (or node above one) is a node of
    // another segment, and every node hangs under its parent particle's node. Then no
    // segment's write-back reads what another's writes, and they may run in any order.
    bool SeparateTrees() const;
    // The write-back of n groups' lanes (of one shape), once LaneWriteKinds took them (it does
    // not take lanes that differ in a way the lane form does not follow, or a pose not
    // uniformly scaled).
    void WriteBackLanes(const size_t* groups, size_t n);
    // A pose of a group's particle index, lane by lane (as Pose, for uniformly scaled nodes).
    struct LanePose {
        Zemble::Float4 rx, ry, rz, rw;  // world rotation
        Zemble::Vector3x4 c0, c1, c2, t;
        Zemble::Float4 scale, inverseScale2;
        bool stale = false;
    };
    void LoadLanePose(const LaneGroup& group, size_t i, LanePose& out);
    void CacheOne(size_t chain, size_t i);
    // `load`: lays out the group's lanes for the sub-steps instead of writing the per-particle
    // poses and links below the roots (see poseInLanes_); without it, writes those.
    bool CachePosesLanes(const LaneGroup& group, size_t g, const Pass* load);
    // The lane write-back's branches of a group's particles into laneWriteKinds_; false when
    // its lanes differ.
    bool LaneWriteKinds(const LaneGroup& group, size_t g);
    // Brings a pose left stale by the write-back up to date (its parent's first).
    static const Pose& Fresh(std::vector<Pose>& poses, size_t i);
    // The same for a pose whose world matrix is a full product (not uniformly scaled).
    static void FreshBelow(std::vector<Pose>& poses, size_t i);

    Zemble::Vector3 rootSpaceGravity_;
    Zemble::Vector3 moveDelta_;
    Zemble::Vector3 lastObjectPosition_;
    float longestChain_ = 0;
    float objectScaleX_ = 1;
    float stepClock_ = 0;
    float weight_ = 1;
    bool isFar_ = false;
    int lastSubSteps_ = 0;
    Zemble::Ref<DynamicBoneCollider> leftThigh_;
    Zemble::Ref<DynamicBoneCollider> rightThigh_;
    // Chains by root-node name, in the order the names were first met.
    std::vector<std::pair<std::string, Chain>> chains_;
    // One pose per particle, chain by chain, refreshed at the start of every Simulate.
    std::vector<std::vector<Pose>> poses_;
    std::vector<std::vector<Link>> links_;  // alongside poses_
    std::vector<LaneGroup> laneGroups_;
    std::vector<LaneParticle> laneParticles_;  // one run of groups' (see LaneGroup::scratch)
    std::vector<Segment> segments_;  // every chain's, in chain order
    // Every particle's node (by instance id: a freed node's address may come back) with its
    // segment, sorted by node (for SeparateTrees).
    std::vector<std::pair<int, uint32_t>> segmentNodes_;
    std::vector<LanePose> lanePoses_;  // WriteBackLanes' and CachePosesLanes' scratch
    std::vector<uint8_t> laneWritten_;  // per group, this write-back
    std::vector<uint8_t> laneCached_;   // per group, these poses
    // Per group: its poses below the roots are only in the lanes this step (laneRoots_,
    // laneNodes_, laneCacheKinds_ and the sub-steps' lanes), not in poses_ and links_.
    std::vector<uint8_t> poseInLanes_;
    std::vector<LanePose> laneRoots_;  // per group, its roots' poses
    // Per entry (see LaneGroup::first): the lanes' nodes and what their poses are (bit 0: valid,
    // bit 1: uniformly scaled; bit 2: every lane's node has at most one child, bit 3: some
    // do), as the poses were taken.
    std::vector<std::array<Zemble::Transform*, 4>> laneNodes_;
    std::vector<uint8_t> laneCacheKinds_;
    std::vector<uint8_t> laneWriteKinds_;  // per entry, this write-back
    std::vector<LaneRest> laneRests_;      // per entry
    std::vector<LaneParams> laneParams_;   // per entry
    std::vector<Zemble::Vector3x4> lanePlaces_;  // per entry: the places the sub-steps left, for the write-back
    std::vector<std::pair<size_t, size_t>> laneRuns_;  // CachePoses' runs of like groups: first, count
    bool movedNodes_ = false;  // a node no longer under its parent particle's node
    bool lanesLoaded_ = false;
    int laneSubSteps_ = 0;  // the sub-steps the lane groups take as their poses are worked out
    // lanePlaces_ hold the particles' places (from the sub-steps to the write-back).
    bool lanesStored_ = false;
    // The live, enabled colliders of this step.
    std::vector<DynamicBoneCollider*> activeColliders_;
};

} // namespace Takrel
