#include "actors/components/Swaychain.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "actors/components/DynamicBoneCollider.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/render/Camera.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::Swaychain)

namespace Takrel {

using Zemble::Transform;
using Zemble::Vector3;

namespace {
constexpr int kMaxSubSteps = 3;
const char* kSkeleton = "GameObject/Bip001";
const char* kLeftThigh = "GameObject/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 L Thigh";
const char* kRightThigh = "GameObject/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 R Thigh";

float Factor(const Zemble::AnimationCurve& curve, float at) { return curve.length() > 0 ? curve.Evaluate(at) : 1.0f; }

// Mirrors v across the plane normal to each axis on which `scale` is negative.
Vector3 Mirror(Vector3 v, const Vector3& scale, const Transform& frame, bool x, bool y, bool z) {
    auto flip = [&](const Vector3& n) { v = v - n * (2.0f * Vector3::Dot(v, n)); };
    if (x && scale.x < 0) flip(frame.right());
    if (y && scale.y < 0) flip(frame.up());
    if (z && scale.z < 0) flip(frame.forward());
    return v;
}
} // namespace

Swaychain::Swaychain()
    : rootNamesRole0{"bone_01", "bone_06", "bone_11", "bone_16", "bone_23", "bone_28", "bone_33",
                     "bone_38", "bone_43", "bone_48", "bone_53", "bone_58", "bone_63", "bone_68"},
      rootNamesRoleOther{"Bone_01", "Bone_06", "Bone_11", "Bone_17", "Bone_24", "Bone_29", "Bone_32", "Bone_35", "Bone_41",
                         "Bone_46", "Bone_51", "Bone_56", "Bone_61", "Bone_66", "Bone_71", "Bone_74", "Bone_77", "Bone_80"},
      creationRootNamesRole0{"Bone013", "Bone013(mirrored)", "Bone017", "Bone017(mirrored)", "Bone008",
                             "Bone002", "Bone002(mirrored)", "Bone001", "Bone001(mirrored)", "Bone006",
                             "Bone006(mirrored)", "Bone011", "Bone011(mirrored)", "bone00", "bone01",
                             "bone10", "bone11", "toufa00", "toufa03", "toufa06"},
      creationRootNamesRoleOther{"Bone001", "Bone001(mirrored)", "Bone005", "Bone005(mirrored)", "Bone010",
                                 "Bone001", "Bone005", "Bone011", "Bone017", "Bone022",
                                 "Bone025", "Bone031", "Bone001", "Bone001(mirrored)", "Bone009",
                                 "Bone009(mirrored)", "Bone005", "Bone005(mirrored)", "toufa000", "toufa01",
                                 "toufa06", "toufa10", "toufa14", "toufa18", "toufa22", "toufa003"} {}

const std::vector<std::string>& Swaychain::RootNames() const {
    if (isChuangJue) return CurRole == 0 ? creationRootNamesRole0 : creationRootNamesRoleOther;
    return CurRole == 0 ? rootNamesRole0 : rootNamesRoleOther;
}

void Swaychain::InitSwaychain(int role, float updateRate, float damping, float elasticity, float stiffness, float inert,
                              float radius, float gx, float gy, float gz, float fx, float fy, float fz) {
    CurRole = role;
    m_UpdateRate = updateRate;
    m_Damping = damping;
    m_Elasticity = elasticity;
    m_Stiffness = stiffness;
    m_Inert = inert;
    m_Radius = radius;
    Gravity = Vector3(gx, gy, gz);
    Force = Vector3(fx, fy, fz);

    m_BoneRoots.clear();
    if (Transform* skeleton = transform()->Find(kSkeleton)) {
        const auto& names = RootNames();
        std::function<bool(Transform*)> walk = [&](Transform* node) {
            if (!node->gameObject()->activeInHierarchy()) return false;
            const std::string& name = node->gameObject()->name();
            const bool listed = std::find(names.begin(), names.end(), name) != names.end();
            const bool known = std::any_of(m_BoneRoots.begin(), m_BoneRoots.end(),
                                           [&](const Zemble::Ref<Transform>& r) { return r.get() == node; });
            if (listed && !known) m_BoneRoots.emplace_back(node);
            if (m_BoneRoots.size() >= names.size()) return true;
            for (Transform* child : node->children())
                if (walk(child)) return true;
            return false;
        };
        walk(skeleton);
    }

    for (const char* path : {kLeftThigh, kRightThigh}) {
        Transform* node = transform()->Find(path);
        if (!node) continue;
        auto* collider = node->gameObject()->GetComponent<DynamicBoneCollider>();
        if (!collider) collider = node->gameObject()->AddComponent<DynamicBoneCollider>();
        collider->m_Center = Vector3(-0.42f, -0.03f, 0.05f);
        collider->m_Radius = CurRole == 0 ? 0.18f : 0.15f;
        collider->m_Height = 0.88f;
        Colliders.emplace_back(collider);
        (path == kLeftThigh ? leftThigh_ : rightThigh_) = collider;
    }
    SetupParticles();
}

void Swaychain::SetupParticles() {
    chains_.clear();
    if (m_BoneRoots.empty()) return;
    Transform* first = m_BoneRoots.front().get();
    rootSpaceGravity_ = first ? first->InverseTransformDirection(Gravity) : Gravity;
    objectScaleX_ = transform()->lossyScale().x;
    lastObjectPosition_ = transform()->position();
    moveDelta_ = Vector3::zero;
    longestChain_ = 0;
    for (auto& r : m_BoneRoots) {
        Transform* root = r.get();
        if (!root) continue;
        const std::string& name = root->gameObject()->name();
        auto it = std::find_if(chains_.begin(), chains_.end(), [&](const auto& entry) { return entry.first == name; });
        if (it == chains_.end()) {
            chains_.emplace_back(name, Chain{});
            it = std::prev(chains_.end());
        }
        AppendParticles(it->second, root, nullptr, -1, 0.0f);
    }
    UpdateParameters();
}

void Swaychain::AppendParticles(Chain& chain, Transform* b, Transform* parentNode, int parentIndex, float distance) {
    BoneParticle p;
    p.bone = b;
    p.parentIndex = parentIndex;
    if (b) {
        p.position = p.previousPosition = b->position();
        p.restLocalPosition = b->localPosition();
        p.restLocalRotation = b->localRotation();
    } else if (parentNode) {
        if (m_EndLength > 0) {
            Transform* grand = parentNode->parent();
            p.tipOffset = grand ? parentNode->InverseTransformPoint(parentNode->position() * 2.0f - grand->position()) * m_EndLength
                                : Vector3(m_EndLength, 0, 0);
        } else {
            p.tipOffset = parentNode->InverseTransformPoint(transform()->TransformDirection(m_EndOffset) + parentNode->position());
        }
        p.position = p.previousPosition = parentNode->TransformPoint(p.tipOffset);
    }
    if (parentIndex >= 0) {
        const BoneParticle& parent = chain[static_cast<size_t>(parentIndex)];
        const Vector3 parentPos = parent.bone ? parent.bone->position() : parent.position;
        p.distanceFromRoot = distance + (p.position - parentPos).magnitude();
        longestChain_ = std::max(longestChain_, p.distanceFromRoot);
    }
    const float own = p.distanceFromRoot;
    chain.push_back(p);
    const int index = static_cast<int>(chain.size()) - 1;
    if (!b) return;
    bool anyChild = false;
    for (Transform* child : b->children()) {
        const bool excluded = std::any_of(Exclusions.begin(), Exclusions.end(),
                                          [&](const Zemble::Ref<Transform>& e) { return e.get() == child; });
        if (excluded) continue;
        anyChild = true;
        AppendParticles(chain, child, b, index, own);
    }
    if (b->childCount() == 0 && (m_EndLength > 0 || m_EndOffset != Vector3::zero)) {
        (void)anyChild;
        AppendParticles(chain, nullptr, b, index, own);
    }
}

void Swaychain::UpdateParameters() {
    for (auto& [name, chain] : chains_) {
        for (BoneParticle& p : chain) {
            p.damping = m_Damping;
            p.elasticity = m_Elasticity;
            p.stiffness = m_Stiffness;
            p.inert = m_Inert;
            p.radius = m_Radius;
            if (longestChain_ > 0) {
                const float at = p.distanceFromRoot / longestChain_;
                p.damping *= Factor(dampingCurve, at);
                p.elasticity *= Factor(elasticityCurve, at);
                p.stiffness *= Factor(stiffnessCurve, at);
                p.inert *= Factor(inertCurve, at);
                p.radius *= Factor(radiusCurve, at);
            }
            p.damping = Zemble::Mathf::Clamp01(p.damping);
            p.elasticity = Zemble::Mathf::Clamp01(p.elasticity);
            p.stiffness = Zemble::Mathf::Clamp01(p.stiffness);
            p.inert = Zemble::Mathf::Clamp01(p.inert);
            p.radius = std::max(p.radius, 0.0f);
        }
    }
}

void Swaychain::OnValidate() {
    m_UpdateRate = std::max(m_UpdateRate, 0.0f);
    m_Damping = Zemble::Mathf::Clamp01(m_Damping);
    m_Elasticity = Zemble::Mathf::Clamp01(m_Elasticity);
    m_Stiffness = Zemble::Mathf::Clamp01(m_Stiffness);
    m_Inert = Zemble::Mathf::Clamp01(m_Inert);
    m_Radius = std::max(m_Radius, 0.0f);
    RestorePoses();
    SetupParticles();
}

void Swaychain::RestorePoses() {
    for (auto& [name, chain] : chains_)
        for (const BoneParticle& p : chain)
            if (Transform* bone = p.bone.get()) {
                bone->SetLocalPosition(p.restLocalPosition);
                bone->SetLocalRotation(p.restLocalRotation);
            }
}

void Swaychain::Resync() {
    for (auto& [name, chain] : chains_) {
        for (BoneParticle& p : chain) {
            if (Transform* bone = p.bone.get()) {
                p.position = p.previousPosition = bone->position();
            } else if (p.parentIndex >= 0) {
                if (Transform* parent = chain[static_cast<size_t>(p.parentIndex)].bone.get())
                    p.position = p.previousPosition = parent->TransformPoint(p.tipOffset);
            }
        }
    }
    lastObjectPosition_ = transform()->position();
}

void Swaychain::SetWeight(float w) {
    if (w == weight_) return;
    if (w == 0.0f) RestorePoses();
    else if (weight_ == 0.0f) Resync();
    weight_ = w;
}

void Swaychain::OnEnable() { Resync(); }
void Swaychain::OnDisable() { RestorePoses(); }

void Swaychain::OnDestroy() {
    for (auto* thigh : {leftThigh_.get(), rightThigh_.get()})
        if (thigh) Zemble::Object::Destroy(thigh);
    leftThigh_ = nullptr;
    rightThigh_ = nullptr;
    Colliders.clear();
}

void Swaychain::Update() {
    if (weight_ > 0 && !(distanceCulling && isFar_)) RestorePoses();
}

void Swaychain::LateUpdate() {
    if (distanceCulling) {
        Transform* reference = distanceReference.get();
        if (!reference)
            if (Zemble::Camera* camera = Zemble::Camera::main()) reference = camera->transform();
        if (reference) {
            const bool far = (reference->position() - transform()->position()).sqrMagnitude() > cullDistance * cullDistance;
            if (isFar_ && !far) Resync();
            isFar_ = far;
        }
    }
    if (weight_ > 0 && !(distanceCulling && isFar_)) Simulate(Zemble::Time::deltaTime());
}

void Swaychain::Simulate(float dt) {
    lastSubSteps_ = 0;
    if (m_BoneRoots.empty()) return;
    objectScaleX_ = std::fabs(transform()->lossyScale().x);
    moveDelta_ = transform()->position() - lastObjectPosition_;
    lastObjectPosition_ = transform()->position();

    int steps = 1;
    if (m_UpdateRate > 0) {
        steps = 0;
        const float stepTime = 1.0f / m_UpdateRate;
        stepClock_ += dt;
        while (stepClock_ >= stepTime) {
            stepClock_ -= stepTime;
            if (++steps >= kMaxSubSteps) {
                // Behind by more than three steps: drop the rest rather than fall further back.
                stepClock_ = 0;
                break;
            }
        }
    }
    lastSubSteps_ = steps;
    // Nothing below moves a node until the write-back, so one set of poses serves every sub-step.
    CachePoses();
    if (steps > 0) {
        for (int i = 0; i < steps; ++i) {
            Integrate();
            Constrain(false);
            moveDelta_ = Vector3::zero;
        }
    } else {
        Constrain(true);
    }
    WriteBack();
}

void Swaychain::Integrate() {
    Vector3 force = Gravity;
    const Vector3 g = Gravity.normalized();
    if (Transform* first = m_BoneRoots.front().get()) {
        const Vector3 rootGravity = first->TransformDirection(rootSpaceGravity_);
        force = force - g * std::max(Vector3::Dot(rootGravity, g), 0.0f);
    }
    force = (force + Force) * objectScaleX_;
    for (size_t c = 0; c < chains_.size(); ++c) {
        Chain& chain = chains_[c].second;
        const std::vector<Pose>& poses = poses_[c];
        for (size_t i = 0; i < chain.size(); ++i) {
            BoneParticle& p = chain[i];
            if (p.parentIndex >= 0) {
                const Vector3 v = p.position - p.previousPosition;
                const Vector3 shift = moveDelta_ * p.inert;
                p.previousPosition = p.position + shift;
                p.position = p.position + v * (1.0f - p.damping) + force + shift;
            } else {
                p.previousPosition = p.position;
                if (poses[i].valid) p.position = poses[i].position;
            }
        }
    }
}

float Swaychain::RestLength(const BoneParticle& p, const BoneParticle& parent, const Pose* parentPose, const Pose* pose) {
    Transform* parentNode = parent.bone.get();
    if (!parentNode) return 0.0f;
    if (p.bone.get()) return (parentPose->position - pose->position).magnitude();
    return parentPose->world.MultiplyVector(p.tipOffset).magnitude();
}

void Swaychain::AbovePose(const Chain& chain, const std::vector<Pose>& poses, size_t i, Transform* bone, Zemble::Matrix4x4& world,
                          Zemble::Quaternion& rotation, bool& hasParent) const {
    Transform* up = bone->parent();
    hasParent = up != nullptr;
    const int q = chain[i].parentIndex;
    if (q >= 0 && poses[static_cast<size_t>(q)].valid && chain[static_cast<size_t>(q)].bone.get() == up) {
        world = poses[static_cast<size_t>(q)].world;
        rotation = poses[static_cast<size_t>(q)].rotation;
        return;
    }
    world = up ? up->localToWorldMatrix() : Zemble::Matrix4x4::identity;
    rotation = up ? up->rotation() : Zemble::Quaternion::identity;
}

// The same products, in the same order, as the engine's own world queries.
void Swaychain::PoseBelow(Pose& pose, Transform* bone, bool hasParent, const Zemble::Matrix4x4& aboveWorld,
                          const Zemble::Quaternion& aboveRotation) {
    const Zemble::Matrix4x4 local = Zemble::Matrix4x4::TRS(bone->localPosition(), bone->localRotation(), bone->localScale());
    pose.world = hasParent ? aboveWorld * local : local;
    pose.rotation = hasParent ? aboveRotation * bone->localRotation() : bone->localRotation();
    pose.position = hasParent ? aboveWorld.MultiplyPoint3x4(bone->localPosition()) : bone->localPosition();
    pose.valid = true;
}

void Swaychain::CachePoses() {
    poses_.resize(chains_.size());
    for (size_t c = 0; c < chains_.size(); ++c) {
        const Chain& chain = chains_[c].second;
        std::vector<Pose>& poses = poses_[c];
        poses.assign(chain.size(), Pose{});
        for (size_t i = 0; i < chain.size(); ++i) {
            Transform* bone = chain[i].bone.get();
            if (!bone) continue;
            Zemble::Matrix4x4 world;
            Zemble::Quaternion rotation;
            bool hasParent = false;
            AbovePose(chain, poses, i, bone, world, rotation, hasParent);
            PoseBelow(poses[i], bone, hasParent, world, rotation);
        }
    }
}

void Swaychain::Constrain(bool followOnly) {
    for (size_t c = 0; c < chains_.size(); ++c) {
        Chain& chain = chains_[c].second;
        const std::vector<Pose>& poses = poses_[c];
        if (chain.size() <= 1) {
            if (followOnly && !chain.empty() && poses[0].valid) chain[0].position = chain[0].previousPosition = poses[0].position;
            continue;
        }
        for (size_t i = 0; i < chain.size(); ++i) {
            BoneParticle& p = chain[i];
            if (p.parentIndex < 0) {
                // A root, also a second one met under a shared name: it follows its node.
                if (followOnly && poses[i].valid) p.position = p.previousPosition = poses[i].position;
                continue;
            }
            if (followOnly) {
                p.position = p.position + moveDelta_;
                p.previousPosition = p.previousPosition + moveDelta_;
            }
            const BoneParticle& parent = chain[static_cast<size_t>(p.parentIndex)];
            Transform* parentNode = parent.bone.get();
            if (!parentNode) continue;
            const Pose& parentPose = poses[static_cast<size_t>(p.parentIndex)];
            const float restLength = RestLength(p, parent, &parentPose, &poses[i]);

            const float s = Zemble::Mathf::Lerp(1.0f, p.stiffness, weight_);
            const float elasticity = followOnly ? 0.0f : p.elasticity;
            if (s > 0 || elasticity > 0) {
                Zemble::Matrix4x4 m = parentPose.world;
                m.SetColumn(3, Zemble::Vector4(parent.position.x, parent.position.y, parent.position.z, 1.0f));
                const Vector3 local = p.bone ? p.bone->localPosition() : p.tipOffset;
                const Vector3 rest = m.MultiplyPoint3x4(local);
                p.position = p.position + (rest - p.position) * elasticity;
                if (s > 0) {
                    const Vector3 d = rest - p.position;
                    const float len = d.magnitude();
                    const float maxLen = restLength * (1.0f - s) * 2.0f;
                    if (len > maxLen && len > 0) p.position = p.position + d * ((len - maxLen) / len);
                }
            }
            if (!followOnly) {
                const float radius = p.radius * objectScaleX_;
                for (auto& c : Colliders)
                    if (DynamicBoneCollider* collider = c.get(); collider && collider->isActiveAndEnabled())
                        collider->Collide(p.position, radius);
                if (m_FreezeAxis != FreezeAxis::None) {
                    const Vector3 normal = m_FreezeAxis == FreezeAxis::X   ? parentNode->right()
                                           : m_FreezeAxis == FreezeAxis::Y ? parentNode->up()
                                                                           : parentNode->forward();
                    p.position = p.position - normal * Vector3::Dot(p.position - parent.position, normal);
                }
            }
            const Vector3 d = parent.position - p.position;
            const float len = d.magnitude();
            if (len > 0 && restLength != 0) p.position = p.position + d * ((len - restLength) / len);
        }
    }
}

void Swaychain::WriteBack() {
    const Vector3 scale = transform()->localScale();
    Transform* above = transform()->parent();
    const Vector3 parentScale = above ? above->localScale() : Vector3::one;
    for (size_t c = 0; c < chains_.size(); ++c) {
        Chain& chain = chains_[c].second;
        // Parents come before their children, so each pose is brought up to date before a
        // child reads it, as the engine's own queries would see the nodes just written.
        std::vector<Pose>& poses = poses_[c];
        for (size_t i = 1; i < chain.size(); ++i) {
            BoneParticle& p = chain[i];
            if (p.parentIndex < 0) continue;  // a second root: nothing to point
            const size_t q = static_cast<size_t>(p.parentIndex);
            const BoneParticle& parent = chain[q];
            Transform* parentNode = parent.bone.get();
            if (!parentNode || !poses[q].valid) continue;
            if (parentNode->childCount() <= 1) {
                const Vector3 local = p.bone ? p.restLocalPosition : p.tipOffset;
                const Vector3 from = poses[q].rotation * local;
                Vector3 to = p.position - parent.position;
                to = Mirror(to, scale, *transform(), true, true, true);
                if (above)
                    to = Mirror(to, parentScale, *above, scale.x >= 0, scale.y >= 0, scale.z >= 0);
                const Zemble::Quaternion rotation = Zemble::Quaternion::FromToRotation(from, to) * poses[q].rotation;
                Zemble::Matrix4x4 aboveWorld;
                Zemble::Quaternion aboveRotation;
                bool hasParent = false;
                AbovePose(chain, poses, q, parentNode, aboveWorld, aboveRotation, hasParent);
                parentNode->SetLocalRotation(hasParent ? Zemble::Quaternion::Inverse(aboveRotation) * rotation : rotation);
                PoseBelow(poses[q], parentNode, hasParent, aboveWorld, aboveRotation);
            }
            if (Transform* bone = p.bone.get()) {
                if (bone->parent() == parentNode) {
                    bone->SetLocalPosition(poses[q].world.inverse().MultiplyPoint3x4(p.position));
                    PoseBelow(poses[i], bone, true, poses[q].world, poses[q].rotation);
                } else {
                    bone->SetPosition(p.position);
                    poses[i].valid = false;
                }
            }
        }
    }
}

} // namespace Takrel
