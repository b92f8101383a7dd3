/*
 * Simulates hanging bone chains as particles and writes the result back to the scene nodes.
 * InitSwaychain collects the roots, SetupParticles builds the chains and GroupLanes sorts
 * equal-shaped ones into groups of up to four for vector work. Each frame Update restores the rest
 * pose, then LateUpdate calls Simulate: CachePoses reads the nodes' poses once, the sub-steps move
 * particles only, and WriteBack turns and places the nodes. Lane groups run their sub-steps inside
 * CachePoses, other segments in Step. Scalar and lane code mirror each other, so a change to one
 * belongs in both.
 */
#include "actors/components/Swaychain.h"

#include "platform/engine/core/ValueCodecs.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "actors/components/DynamicBoneCollider.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Float4.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/render/Camera.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::Swaychain, ZEMBLE_FIELD(CurRole), ZEMBLE_FIELD(rootNamesRole0), ZEMBLE_FIELD(rootNamesRoleOther),
                          ZEMBLE_FIELD(creationRootNamesRole0), ZEMBLE_FIELD(creationRootNamesRoleOther), ZEMBLE_FIELD(m_BoneRoots),
                          ZEMBLE_FIELD(m_UpdateRate), ZEMBLE_FIELD(m_Damping), ZEMBLE_FIELD(m_Elasticity), ZEMBLE_FIELD(m_Stiffness),
                          ZEMBLE_FIELD(m_Inert), ZEMBLE_FIELD(m_Radius), ZEMBLE_FIELD(dampingCurve), ZEMBLE_FIELD(elasticityCurve),
                          ZEMBLE_FIELD(stiffnessCurve), ZEMBLE_FIELD(inertCurve), ZEMBLE_FIELD(radiusCurve), ZEMBLE_FIELD(Gravity),
                          ZEMBLE_FIELD(Force), ZEMBLE_FIELD(m_EndLength), ZEMBLE_FIELD(m_EndOffset), ZEMBLE_FIELD(Colliders),
                          ZEMBLE_FIELD(Exclusions), ZEMBLE_FIELD(m_FreezeAxis), ZEMBLE_FIELD(isChuangJue), ZEMBLE_FIELD(distanceCulling),
                          ZEMBLE_FIELD(distanceReference), ZEMBLE_FIELD(cullDistance))

namespace Takrel {

using Zemble::Float4;
using Zemble::Transform;
using Zemble::Vector3;
using Zemble::Vector3x4;

namespace {
constexpr int kMaxSubSteps = 3;
const char* kSkeleton = "GameObject/Bip001";
// InitSwaychain tells left from right by comparing these pointers, not the text, so its loop has
// to run over these same constants.
const char* kLeftThigh = "GameObject/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 L Thigh";
const char* kRightThigh = "GameObject/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 R Thigh";

using Affine = Swaychain::Affine;

// The same products, in the same order, as the engine's 4x4 ones (less the terms of the last row).
inline Vector3 Apply(const Affine& m, const Vector3& v) {
    return {m.c0.x * v.x + m.c1.x * v.y + m.c2.x * v.z, m.c0.y * v.x + m.c1.y * v.y + m.c2.y * v.z,
            m.c0.z * v.x + m.c1.z * v.y + m.c2.z * v.z};
}
inline Vector3 ApplyPoint(const Affine& m, const Vector3& p) {
    return {m.c0.x * p.x + m.c1.x * p.y + m.c2.x * p.z + m.t.x, m.c0.y * p.x + m.c1.y * p.y + m.c2.y * p.z + m.t.y,
            m.c0.z * p.x + m.c1.z * p.y + m.c2.z * p.z + m.t.z};
}
// Applies b first, then a: b's columns are turned by a's matrix part and b's origin goes through
// all of a. With a the parent's world matrix and b a node's local one, the result is the node's
// world matrix.
inline Affine Multiply(const Affine& a, const Affine& b) {
    return {Apply(a, b.c0), Apply(a, b.c1), Apply(a, b.c2), ApplyPoint(a, b.t)};
}
// Each column is a rotated axis times its scale, and q is taken to be of unit length. A turn of 90
// degrees about z, q = (0, 0, 0.7071, 0.7071), has zz = 1 and wz = 1, so the first column is (0,
// 1, 0): x turns onto y.
inline Affine TRS(const Vector3& pos, const Zemble::Quaternion& q, const Vector3& s) {
    const float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
    const float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    const float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    const float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    return {Vector3(1.0f - (yy + zz), xy + wz, xz - wy) * s.x, Vector3(xy - wz, 1.0f - (xx + zz), yz + wx) * s.y,
            Vector3(xz + wy, yz - wx, 1.0f - (xx + yy)) * s.z, pos};
}
inline Affine FromMatrix(const Zemble::Matrix4x4& m) {
    return {Vector3(m.m00, m.m10, m.m20), Vector3(m.m01, m.m11, m.m21), Vector3(m.m02, m.m12, m.m22),
            Vector3(m.m03, m.m13, m.m23)};
}
// The point whose image under m is p (in double, as the engine's inverse); the origin when m
// cannot be inverted, as a zero inverse would give.
Vector3 InversePoint(const Affine& m, const Vector3& p) {
    const double a = m.c0.x, b = m.c1.x, c = m.c2.x;
    const double d = m.c0.y, e = m.c1.y, f = m.c2.y;
    const double g = m.c0.z, h = m.c1.z, k = m.c2.z;
    // A, B and C are the cofactors of the first row, shared by the determinant and the first terms
    // of the result. For a uniform scale of 2 with t.x = 1 and p.x = 5: A is 4, det 8 and x 4, so
    // the answer is 4 * 4 / 8 = 2.
    const double A = e * k - f * h, B = f * g - d * k, C = d * h - e * g;
    const double det = a * A + b * B + c * C;
    // Catches a flattened axis (determinant zero) as well as infinities and NaN; dividing by those
    // would put useless numbers into a node's local position.
    if (det == 0.0 || !std::isfinite(det)) return Vector3::zero;
    const double x = static_cast<double>(p.x) - m.t.x, y = static_cast<double>(p.y) - m.t.y,
                 z = static_cast<double>(p.z) - m.t.z;
    const double inv = 1.0 / det;
    return {static_cast<float>((A * x + (c * h - b * k) * y + (b * f - c * e) * z) * inv),
            static_cast<float>((B * x + (a * k - c * g) * y + (c * d - a * f) * z) * inv),
            static_cast<float>((C * x + (b * g - a * h) * y + (a * e - b * d) * z) * inv)};
}

// The same point for a matrix that is a rotation times a uniform scale s: the transpose
// undoes the rotation and s once more, so it is divided by s² (the pose keeps 1 / s²).
inline Vector3 InverseSimilarPoint(const Affine& m, float inverseScale2, const Vector3& p) {
    // For s = 2 with no rotation, an offset of (4, 0, 0) dotted with the column (2, 0, 0) gives 8,
    // and 8 / 4 is the local 2.
    const Vector3 d = p - m.t;
    return Vector3(Vector3::Dot(m.c0, d), Vector3::Dot(m.c1, d), Vector3::Dot(m.c2, d)) * inverseScale2;
}

// A node whose world matrix can be worked out from its world rotation and one scale: its own
// scale is uniform and its rotation of unit length (as every rotation the engine makes is, to
// rounding; a longer one stretches the engine's matrix, which no rotation shows).
inline bool Similar(const Vector3& scale, const Zemble::Quaternion& rotation) {
    // The scales are compared exactly, because the transpose in InverseSimilarPoint undoes the
    // matrix only when one scale holds on all axes; the rotation gets a tolerance for rounding. A
    // negative uniform scale passes too, which is fine as the division is by its square.
    return scale.x == scale.y && scale.y == scale.z && std::fabs(Zemble::Quaternion::Dot(rotation, rotation) - 1.0f) <= 1e-5f;
}

// True when every node from t up to the scene root is Similar; s is the product of the scales.
bool SimilarUp(const Transform* t, float& s) {
    // A null t gives true with s = 1, the case of a node at the scene root. On false, s holds only
    // part of the product and must not be used.
    s = 1.0f;
    for (; t; t = t->parent()) {
        if (!Similar(t->localScale(), t->localRotation())) return false;
        s *= t->localScale().x;
    }
    return true;
}

// The inverse of a rotation: one division, where the engine's takes four.
inline Zemble::Quaternion InverseRotation(const Zemble::Quaternion& q) {
    const float n = Zemble::Quaternion::Dot(q, q);
    // A zero quaternion has no inverse; it is handed back unchanged rather than divided by zero.
    // InverseRotation4 keeps such lanes the same way.
    if (n <= 0.0f) return q;
    const float k = 1.0f / n;
    return {-q.x * k, -q.y * k, -q.z * k, q.w * k};
}

// The engine's shortest turn from `from` to `to`, with the same cut-offs, given the length of
// `from` (often known beforehand): neither vector is normalised on its own, so most of the
// engine's roots and divisions go.
Zemble::Quaternion TurnBetween(const Vector3& from, float fromLength, const Vector3& to) {
    const float toLength = to.magnitude();
    // Written as negated comparisons so that a NaN length also ends here. A vector close to zero
    // gives no direction, hence no turn.
    if (!(fromLength > Vector3::kEpsilon) || !(toLength > Vector3::kEpsilon)) return Zemble::Quaternion::identity;
    const float inverse = 1.0f / (fromLength * toLength);
    const float d = Vector3::Dot(from, to) * inverse;
    if (d >= 1.0f - 1e-6f) return Zemble::Quaternion::identity;
    // Opposite vectors have a cross product near zero and so no axis to turn about; the engine's
    // function has to choose one.
    if (d <= -1.0f + 1e-6f) return Zemble::Quaternion::FromToRotation(from, to);
    // The half-angle form: cross product and 1 + cosine, normalised, make the quaternion without
    // any trigonometry. From (1, 0, 0) to (0, 1, 0): d = 0, c = (0, 0, 1), w = 1, n = 1.4142,
    // giving (0, 0, 0.7071, 0.7071), a 90 degree turn about z.
    const Vector3 c = Vector3::Cross(from, to) * inverse;
    const float w = 1.0f + d;
    const float n = std::sqrt(c.sqrMagnitude() + w * w);
    if (n < Zemble::Mathf::Epsilon) return Zemble::Quaternion::identity;
    const float k = 1.0f / n;
    return {c.x * k, c.y * k, c.z * k, w * k};
}

// Quaternion products and rotations four at a time, in the engine's order of operations.
struct Quaternion4 {
    Float4 x, y, z, w;
};
inline Quaternion4 operator*(const Quaternion4& l, const Quaternion4& r) {
    return {l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y, l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
            l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x, l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
}
// Builds the nine matrix terms as TRS does and multiplies at once; each lane turns its own vector
// by its own rotation, which must be of unit length.
inline Vector3x4 Rotate(const Quaternion4& q, const Vector3x4& p) {
    const Float4 two(2.0f), one(1.0f);
    const Float4 x = q.x * two, y = q.y * two, z = q.z * two;
    const Float4 xx = q.x * x, yy = q.y * y, zz = q.z * z;
    const Float4 xy = q.x * y, xz = q.x * z, yz = q.y * z;
    const Float4 wx = q.w * x, wy = q.w * y, wz = q.w * z;
    return {(one - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (one - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (one - (xx + yy)) * p.z};
}
// Four nodes' local rotations, one a lane.
inline Quaternion4 LocalRotations(const Transform* a, const Transform* b, const Transform* c, const Transform* d) {
    // The loads read four floats straight from x on, so Quaternion has to be x, y, z, w with
    // nothing between. Each register first holds one node's rotation; the transpose turns that
    // into all x, all y, all z and all w.
    static_assert(sizeof(Zemble::Quaternion) == 4 * sizeof(float));
    Float4 x = Float4::Load(&a->localRotation().x), y = Float4::Load(&b->localRotation().x),
           z = Float4::Load(&c->localRotation().x), w = Float4::Load(&d->localRotation().x);
    Float4::Transpose(x, y, z, w);
    return {x, y, z, w};
}
// TRS's matrix part for one uniform scale s.
inline void SimilarColumns(const Quaternion4& q, Float4 s, Vector3x4& c0, Vector3x4& c1, Vector3x4& c2) {
    const Float4 two(2.0f), one(1.0f);
    const Float4 x = q.x * two, y = q.y * two, z = q.z * two;
    const Float4 xx = q.x * x, yy = q.y * y, zz = q.z * z;
    const Float4 xy = q.x * y, xz = q.x * z, yz = q.y * z;
    const Float4 wx = q.w * x, wy = q.w * y, wz = q.w * z;
    c0 = Vector3x4{one - (yy + zz), xy + wz, xz - wy} * s;
    c1 = Vector3x4{xy - wz, one - (xx + zz), yz + wx} * s;
    c2 = Vector3x4{xz + wy, yz - wx, one - (xx + yy)} * s;
}
inline Quaternion4 InverseRotation4(const Quaternion4& q) {
    const Float4 n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    const Float4 k = Float4(1.0f) / n;
    // Where n is zero k is infinite, but Select takes the untouched input in those lanes, so the
    // result matches InverseRotation.
    const Float4 keep = n <= Float4(0.0f);
    return {Float4::Select(keep, q.x, -q.x * k), Float4::Select(keep, q.y, -q.y * k), Float4::Select(keep, q.z, -q.z * k),
            Float4::Select(keep, q.w, q.w * k)};
}
// TurnBetween four at a time; `opposite` gets the lanes whose vectors point (nearly) apart,
// which the engine's own turn must work out.
inline Quaternion4 TurnBetween4(const Vector3x4& from, Float4 fromLength, const Vector3x4& to, int& opposite) {
    const Float4 toLength = to.Magnitude();
    const Float4 epsilon(Vector3::kEpsilon);
    // Comparisons with NaN are false, so a NaN length leaves its lane out of ok, as the scalar
    // negated tests do.
    const Float4 ok = (fromLength > epsilon) & (toLength > epsilon);
    const Float4 inverse = Float4(1.0f) / (fromLength * toLength);
    const Float4 d = Vector3x4::Dot(from, to) * inverse;
    const Float4 same = d >= Float4(1.0f - 1e-6f);
    const Float4 apart = d <= Float4(-1.0f + 1e-6f);
    const Vector3x4 c = Vector3x4::Cross(from, to) * inverse;
    const Float4 w = Float4(1.0f) + d;
    const Float4 n = Float4::Sqrt(c.x * c.x + c.y * c.y + c.z * c.z + w * w);
    const Float4 small = n < Float4(Zemble::Mathf::Epsilon);
    const Float4 k = Float4(1.0f) / n;
    // Lanes that need a real turn: both lengths usable and none of the special cases. The others
    // get identity from the Selects below, and for those in `opposite` identity only holds the
    // place until the caller puts in the engine's turn.
    const Float4 turn = Float4::AndNot(same | apart | small, ok);
    opposite = Float4::Bits(Float4::AndNot(same, ok & apart));
    const Float4 zero(0.0f);
    return {Float4::Select(turn, c.x * k, zero), Float4::Select(turn, c.y * k, zero), Float4::Select(turn, c.z * k, zero),
            Float4::Select(turn, w * k, Float4(1.0f))};
}

// A hint that a node (or a particle) will be read and written soon: the `lines` cache lines
// from `at` (the fields read span two of a particle, three of a node).
inline void Prefetch(const void* at, int lines = 2) {
    // The 1 asks for the line with writing in view. A prefetch of a null or stale address does not
    // fault, so nodes may be hinted before it is known that they are still there.
    for (int k = 0; k < lines; ++k) __builtin_prefetch(static_cast<const char*>(at) + 64 * k, 1);
}

// How many of `like` groups of one shape to take together (at most four): as evenly as the
// fewest such runs allow, so that no group is left to go through alone (13: 4, 3, 3, 3).
inline size_t EvenRun(size_t like) {
    // Rounds up to the number of runs of four and then spreads the groups over them. Callers ask
    // again after each run: 5 gives 3 and then 2, where a plain four at a time would leave 1.
    // `like` must be at least 1, or the division is by zero.
    const size_t runs = (like + 3) / 4;
    return (like + runs - 1) / runs;
}

// A curve without keys leaves the base value as it is.
float Factor(const Zemble::AnimationCurve& curve, float at) { return curve.length() > 0 ? curve.Evaluate(at) : 1.0f; }

// Mirrors v across the plane normal to each axis on which `scale` is negative.
Vector3 Mirror(Vector3 v, const Vector3& scale, const Transform& frame, bool x, bool y, bool z) {
    // Takes away twice the part of v along n, which must be of unit length: v = (1, 2, 0) with n =
    // (1, 0, 0) becomes (-1, 2, 0). Each flip works on the result of the one before.
    auto flip = [&](const Vector3& n) { v = v - n * (2.0f * Vector3::Dot(v, n)); };
    if (x && scale.x < 0) flip(frame.right());
    if (y && scale.y < 0) flip(frame.up());
    if (z && scale.z < 0) flip(frame.forward());
    return v;
}
} // namespace

// InitSwaychain compares these names exactly, case included. A list's length also caps how many
// roots are collected, so a repeated entry raises that cap.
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
        // Depth first, returning true to end the whole search once there are as many roots as
        // names. An inactive node hides its entire subtree. A listed node is still searched below,
        // so one root can lie under another; SeparateTrees later finds that case.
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

// Rebuilds the simulation state from the nodes as they stand: their present local poses become the
// rest poses that RestorePoses returns to, so it expects the nodes at rest.
void Swaychain::SetupParticles() {
    chains_.clear();
    if (m_BoneRoots.empty()) {
        // Run on the empty chains so that the segments and lane tables of an earlier setup go away
        // too.
        GroupLanes();
        return;
    }
    Transform* first = m_BoneRoots.front().get();
    // Gravity as seen from the first root at rest. StepForce turns it back with the root's present
    // rotation to find how much of gravity the rest pose already accounts for.
    rootSpaceGravity_ = first ? first->InverseTransformDirection(Gravity) : Gravity;
    objectScaleX_ = transform()->lossyScale().x;
    lastObjectPosition_ = transform()->position();
    moveDelta_ = Vector3::zero;
    longestChain_ = 0;
    for (auto& r : m_BoneRoots) {
        Transform* root = r.get();
        if (!root) continue;
        const std::string& name = root->gameObject()->name();
        // Roots sharing a name share one chain: the second one's particles follow the first's,
        // starting again with parentIndex -1. GroupLanes splits such a chain into segments.
        auto it = std::find_if(chains_.begin(), chains_.end(), [&](const auto& entry) { return entry.first == name; });
        if (it == chains_.end()) {
            chains_.emplace_back(name, Chain{});
            // Adding an entry may move the vector's storage, so the iterator is taken afresh.
            it = std::prev(chains_.end());
        }
        AppendParticles(it->second, root, nullptr, -1, 0.0f);
    }
    // Needs longestChain_ over all chains, so it waits until every root is in; GroupLanes comes
    // last because it copies the finished damping, stiffness and other values into the lane
    // tables.
    UpdateParameters();
    GroupLanes();
}

// Cuts the chains into segments, one per root, and packs segments of one shape into groups of two
// to four whose particles can be worked side by side. The tables it fills hold copies of rest
// positions and parameters, so it has to run again whenever those change.
void Swaychain::GroupLanes() {
    laneGroups_.clear();
    segments_.clear();
    for (size_t c = 0; c < chains_.size(); ++c) {
        const Chain& chain = chains_[c].second;
        for (size_t i = 0; i < chain.size(); ++i) {
            // A new segment starts at each root particle. Parent indices -1, 0, 1, -1, 3 give two
            // segments: start 0 with three particles and start 3 with two.
            if (chain[i].parentIndex < 0 || segments_.empty() || segments_.back().chain != c)
                segments_.push_back({static_cast<uint32_t>(c), static_cast<uint32_t>(i), 0, false});
            ++segments_.back().count;
        }
    }
    const auto sameShape = [&](const Segment& a, const Segment& b) {
        if (a.count != b.count) return false;
        const BoneParticle* x = chains_[a.chain].second.data() + a.start;
        const BoneParticle* y = chains_[b.chain].second.data() + b.start;
        // Parent indices count from the start of the chain, so each is made relative to its
        // segment first: parents 0, 1 from start 0 match parents 3, 4 from start 3. Index 0 is the
        // root and needs no test.
        for (size_t i = 1; i < a.count; ++i)
            if (x[i].parentIndex - static_cast<int32_t>(a.start) != y[i].parentIndex - static_cast<int32_t>(b.start)) return false;
        return true;
    };
    size_t entries = 0;
    for (size_t s = 0; s < segments_.size(); ++s) {
        Segment& seg = segments_[s];
        if (seg.inLanes || seg.count <= 1) continue;
        LaneGroup group;
        group.count = seg.count;
        size_t members[4] = {s, 0, 0, 0};
        group.lanes = 1;
        for (size_t o = s + 1; o < segments_.size() && group.lanes < 4; ++o)
            if (!segments_[o].inLanes && sameShape(seg, segments_[o])) members[group.lanes++] = o;
        // A segment alone gains nothing from the lanes.
        if (group.lanes < 2) continue;
        // With two or three members the spare lanes repeat member 0. They compute the same numbers
        // as lane 0, and the stores to particles and nodes go by group.lanes, so the copies write
        // nothing there.
        for (size_t l = 0; l < 4; ++l) {
            Segment& member = segments_[members[l < static_cast<size_t>(group.lanes) ? l : 0]];
            member.inLanes = true;
            member.group = static_cast<int32_t>(laneGroups_.size());
            group.chain[l] = member.chain;
            group.start[l] = member.start;
        }
        // Each group owns `count` consecutive entries in the flat per-particle tables, from
        // `first` on. Groups of 5 and 3 particles get entries 0 to 4 and 5 to 7.
        group.first = entries;
        entries += group.count;
        // The shape number is the index of the first group with that shape. Equal numbers let
        // CachePoses and WriteBack run neighbouring groups together.
        group.shape = static_cast<uint32_t>(laneGroups_.size());
        for (size_t o = 0; o < laneGroups_.size(); ++o)
            if (sameShape(seg, segments_[laneGroups_[o].segment])) {
                group.shape = laneGroups_[o].shape;
                break;
            }
        group.segment = static_cast<uint32_t>(s);
        laneGroups_.push_back(group);
    }
    // The sub-steps' lanes of one run of groups at a time (see CachePoses), so they stay in the cache.
    size_t longest = 0;
    for (const LaneGroup& group : laneGroups_) longest = std::max(longest, group.count);
    // Room for one run, at most four groups of the longest count; each group's part starts at its
    // scratch offset, set in CachePoses.
    laneParticles_.resize(4 * longest);
    lanePlaces_.resize(entries);
    laneWritten_.assign(laneGroups_.size(), 0);
    laneCached_.assign(laneGroups_.size(), 0);
    poseInLanes_.assign(laneGroups_.size(), 0);
    laneRoots_.resize(laneGroups_.size());
    laneNodes_.assign(entries, {});
    laneCacheKinds_.assign(entries, 0);
    laneWriteKinds_.assign(entries, 0);
    laneRests_.resize(entries);
    laneParams_.resize(entries);
    for (const LaneGroup& group : laneGroups_)
        for (size_t i = 0; i < group.count; ++i) {
            const auto lanes = [&](auto field) {
                float v[4];
                for (size_t l = 0; l < 4; ++l) v[l] = field(chains_[group.chain[l]].second[group.start[l] + i].restLocalPosition);
                return Float4::Set(v[0], v[1], v[2], v[3]);
            };
            LaneRest& rest = laneRests_[group.first + i];
            rest.local = {lanes([](const Vector3& v) { return v.x; }), lanes([](const Vector3& v) { return v.y; }),
                          lanes([](const Vector3& v) { return v.z; })};
            rest.length = rest.local.Magnitude();
            const auto field = [&](auto value) {
                float v[4];
                for (size_t l = 0; l < 4; ++l) v[l] = value(chains_[group.chain[l]].second[group.start[l] + i]);
                return Float4::Set(v[0], v[1], v[2], v[3]);
            };
            LaneParams& params = laneParams_[group.first + i];
            // Stored as 1 - damping, the share of velocity kept, since that is what a sub-step
            // multiplies by.
            params.keep = Float4(1.0f) - field([](const BoneParticle& p) { return p.damping; });
            params.inert = field([](const BoneParticle& p) { return p.inert; });
            params.elasticity = field([](const BoneParticle& p) { return p.elasticity; });
            params.stiffness = field([](const BoneParticle& p) { return p.stiffness; });
            params.radius = field([](const BoneParticle& p) { return p.radius; });
        }
    segmentNodes_.clear();
    for (size_t g = 0; g < segments_.size(); ++g) {
        const Segment& seg = segments_[g];
        const Chain& chain = chains_[seg.chain].second;
        // A node that lies under two roots is listed once for each segment, which is what
        // SeparateTrees looks for.
        for (size_t i = seg.start; i < seg.start + seg.count; ++i)
            if (const Transform* node = chain[i].bone.get()) segmentNodes_.emplace_back(node->GetInstanceID(), static_cast<uint32_t>(g));
    }
    std::sort(segmentNodes_.begin(), segmentNodes_.end());
}

// Climbs from each segment's root to the scene root and looks up every node passed. Meeting one
// that belongs to another segment means the trees overlap or hang together, and then the order of
// writing matters. Climbing from the roots is enough, because with movedNodes_ false the nodes
// below a root still hang under it.
bool Swaychain::SeparateTrees() const {
    if (movedNodes_) return false;
    for (size_t g = 0; g < segments_.size(); ++g) {
        const Segment& seg = segments_[g];
        const Transform* t = chains_[seg.chain].second[seg.start].bone.get();
        if (!t) return false;
        for (; t; t = t->parent()) {
            const int id = t->GetInstanceID();
            auto it = std::lower_bound(segmentNodes_.begin(), segmentNodes_.end(), std::make_pair(id, uint32_t{0}));
            for (; it != segmentNodes_.end() && it->first == id; ++it)
                if (it->second != g) return false;
        }
    }
    return true;
}

// Adds a particle for node b and then, depth first, for its children, so a parent's index is
// always below its children's; the later passes depend on that. A null b makes a tip, an end
// particle without a node, placed by tipOffset in parentNode's space.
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
            // Continues the line from grandparent to parent by m_EndLength times its length. With
            // the two at 0 and 1 on one axis, unturned and unscaled, the mirrored point is 2, the
            // local offset 1, and m_EndLength 0.5 puts the tip at 1.5.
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
    // The recursion passes an index, not a reference, because push_back may move the particles.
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
    // childCount counts excluded children too, so a node whose children are all excluded gets no
    // tip.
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
            // When no particle lies away from its root there is no length to divide by, and the
            // curves are left out.
            if (longestChain_ > 0) {
                // A place from 0 at the root to 1 at the farthest particle of all chains: a
                // distance of 0.2 with a longest chain of 0.8 reads the curves at 0.25.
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
    // Puts the nodes at rest before SetupParticles reads them; a swung pose would otherwise be
    // taken as the new rest pose.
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

// Puts the particles on their nodes with no velocity (place and previous place are equal) and
// forgets the object's move, so that a simulation starting again after a pause does not fling the
// chains.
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
    // At weight 0 the frame updates stop, so the nodes have to be put back here; on the way up
    // from 0 the particles are out of date and are taken from the nodes again.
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
    // Undoes the last write-back before LateUpdate simulates again, so the poses read there are
    // not last frame's swung ones. isFar_ is the value from the last LateUpdate: on the frame the
    // object gets far, this has already put the nodes at rest, and they are not swung again.
    if (weight_ > 0 && !(distanceCulling && isFar_)) RestorePoses();
}

void Swaychain::LateUpdate() {
    if (distanceCulling) {
        Transform* reference = distanceReference.get();
        if (!reference)
            if (Zemble::Camera* camera = Zemble::Camera::main()) reference = camera->transform();
        if (reference) {
            const bool far = (reference->position() - transform()->position()).sqrMagnitude() > cullDistance * cullDistance;
            // Particles were not stepped while far, so they are brought to the nodes before
            // Simulate runs below.
            if (isFar_ && !far) Resync();
            isFar_ = far;
        }
    }
    if (weight_ > 0 && !(distanceCulling && isFar_)) Simulate(Zemble::Time::deltaTime());
}

// Works in three stages whose order matters: CachePoses reads the nodes, the sub-steps change
// particles alone, WriteBack changes nodes. Moving a node before the write-back would make the
// cached poses and links wrong.
void Swaychain::Simulate(float dt) {
    lastSubSteps_ = 0;
    if (m_BoneRoots.empty()) return;
    // Taken as a positive size: it scales collision radii and force, which a mirrored object must
    // not reverse.
    objectScaleX_ = std::fabs(transform()->lossyScale().x);
    moveDelta_ = transform()->position() - lastObjectPosition_;
    lastObjectPosition_ = transform()->position();

    int steps = 1;
    if (m_UpdateRate > 0) {
        steps = 0;
        const float stepTime = 1.0f / m_UpdateRate;
        // Time left over is carried to the next frame. At a rate of 50 with dt 0.05, the step time
        // is 0.02, so two steps run and 0.01 is kept; dt 0.1 reaches the cap of three and the rest
        // is dropped. A rate of 0 means one step a frame, whatever dt is.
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
    // The lanes are loaded along with the poses, while those are at hand.
    lanesLoaded_ = steps > 0 && laneSteps && !laneGroups_.empty();
    // The lane groups take their sub-steps as soon as their lanes are laid out, while those
    // are still at hand: nothing a sub-step reads changes before the write-back.
    laneSubSteps_ = lanesLoaded_ ? steps : 0;
    CachePoses();
    if (steps > 0) {
        for (int i = 0; i < steps; ++i) {
            Step();
            // The object's move is handed out once, in the first sub-step; repeating it would
            // carry the particles two or three times as far.
            moveDelta_ = Vector3::zero;
        }
        // The write-back reads the lane groups' places from lanePlaces_.
        lanesStored_ = lanesLoaded_;
        lanesLoaded_ = false;
    } else {
        // No sub-step was due: the particles are only carried along with the object and held to
        // their stiffness and length, so the chain does not lag behind the body.
        Constrain(true);
    }
    WriteBack();
    lanesStored_ = false;
}

// Gathers what stays the same over one pass. The collider list is pointed to, not copied, so
// CachePoses has to fill it for this frame before a pass reads it.
Swaychain::Pass Swaychain::MakePass(bool followOnly) const {
    Pass pass;
    pass.moveDelta = moveDelta_;
    pass.weight = weight_;
    pass.scaleX = objectScaleX_;
    pass.followOnly = followOnly;
    pass.freeze = m_FreezeAxis != FreezeAxis::None;
    pass.freezeAxis = m_FreezeAxis == FreezeAxis::X   ? Vector3::right
                      : m_FreezeAxis == FreezeAxis::Y ? Vector3::up
                                                      : Vector3::forward;
    pass.colliders = &activeColliders_;
    return pass;
}

// Inlined into the passes: it runs for every particle of every sub-step.
[[gnu::always_inline]] inline void Swaychain::ConstrainOne(BoneParticle* chain, const Pose* poses, const Link* links,
                                                           size_t i, const Pass& pass) {
    // The order is pull to the rest place, stiffness limit, colliders, freeze plane, length.
    // Length comes last and so wins over the others, even where that moves a particle back toward
    // a collider.
    BoneParticle& p = chain[i];
    // Both places are carried by the same amount, so the velocity does not change.
    if (pass.followOnly) {
        p.position = p.position + pass.moveDelta;
        p.previousPosition = p.previousPosition + pass.moveDelta;
    }
    const BoneParticle& parent = chain[static_cast<size_t>(p.parentIndex)];
    // No node stays dead or comes back within a step: a valid pose is a live node.
    const Link& link = links[i];
    if (!link.parentValid) return;
    const float restLength = link.restLength;
    const Vector3 parentPosition = parent.position;
    Vector3 position = p.position;

    // Weight fades toward full stiffness: stiffness 0.2 at weight 0.5 gives s = 0.6, and at weight
    // 0 it gives 1, which pins the particle to its rest place.
    const float s = Zemble::Mathf::Lerp(1.0f, p.stiffness, pass.weight);
    const float elasticity = pass.followOnly ? 0.0f : p.elasticity;
    if (s > 0 || elasticity > 0) {
        // The parent node's placement moved onto its particle.
        const Vector3 rest = link.restOffset + parentPosition;
        position = position + (rest - position) * elasticity;
        if (s > 0) {
            const Vector3 d = rest - position;
            const float len = d.magnitude();
            // The allowed distance from the rest place: none at s = 1, the rest length at 0.5 and
            // nearly twice that as s nears 0, which reaches the far side of the sphere around the
            // parent.
            const float maxLen = restLength * (1.0f - s) * 2.0f;
            if (len > maxLen && len > 0) position = position + d * ((len - maxLen) / len);
        }
    }
    if (!pass.followOnly) {
        if (!pass.colliders->empty()) {
            const float radius = p.radius * pass.scaleX;
            for (DynamicBoneCollider* collider : *pass.colliders) collider->Collide(position, radius);
        }
        if (pass.freeze) {
            // Removes the part of the offset along the frozen axis, turned by the parent node's
            // rotation, leaving the particle in the plane through its parent.
            const Vector3 normal = poses[static_cast<size_t>(p.parentIndex)].rotation * pass.freezeAxis;
            position = position - normal * Vector3::Dot(position - parentPosition, normal);
        }
    }
    // At the rest length from the parent, along the line to it.
    const Vector3 d = parentPosition - position;
    const float len = d.magnitude();
    // With the parent at 0, the particle at 2 and a rest length of 1, d is -2 and the result 1. A
    // particle exactly on its parent has no direction and stays where it is.
    if (len > 0 && restLength != 0) position = parentPosition - d * (restLength / len);
    p.position = position;
}

// Integration and constraints in one pass: a particle's constraint reads only itself and its
// parent, which comes before it, so the result is that of two passes over the chain.
Vector3 Swaychain::StepForce() const {
    // Takes from gravity the share the rest pose already shows, so a chain whose root is unturned
    // does not sag. With gravity 10 down: at the rest rotation the dot product is 10 and nothing
    // is left; with the root tilted 60 degrees it is 5 and half is left; from 90 degrees on the
    // max keeps all of it.
    Vector3 force = Gravity;
    const Vector3 g = Gravity.normalized();
    if (Transform* first = m_BoneRoots.front().get()) {
        const Vector3 rootGravity = first->TransformDirection(rootSpaceGravity_);
        force = force - g * std::max(Vector3::Dot(rootGravity, g), 0.0f);
    }
    // Added straight to the places in each sub-step without dt, so Gravity and Force act as
    // distances per sub-step and their effect changes with m_UpdateRate.
    return (force + Force) * objectScaleX_;
}

// The lane groups took theirs with their poses (see CachePoses).
void Swaychain::Step() {
    const Vector3 force = StepForce();
    const Pass pass = MakePass(false);
    for (const Segment& seg : segments_) {
        if (lanesLoaded_ && seg.inLanes) continue;
        const size_t c = seg.chain;
        BoneParticle* chain = chains_[c].second.data();
        const Pose* poses = poses_[c].data();
        const Link* links = links_[c].data();
        const bool constrain = chains_[c].second.size() > 1;
        for (size_t i = seg.start; i < seg.start + seg.count; ++i) StepOne(chain, poses, links, i, constrain, force, pass);
    }
}

// What a sub-step reads of the poses and links, and the particles' places, laid out lane by
// lane; per-particle values are worked out as StepOne and ConstrainOne work them.
void Swaychain::LoadLane(const LaneGroup& group, size_t i, const Pass& pass) {
    LaneParticle& lp = laneParticles_[group.scratch + i];
    lp.valid = 0;
    for (size_t l = 0; l < 4; ++l) {
        const size_t c = group.chain[l], at = group.start[l] + i;
        const BoneParticle& p = chains_[c].second[at];
        const Pose& pose = poses_[c][at];
        const Link& link = links_[c][at];
        lp.px[l] = p.position.x, lp.py[l] = p.position.y, lp.pz[l] = p.position.z;
        lp.qx[l] = p.previousPosition.x, lp.qy[l] = p.previousPosition.y, lp.qz[l] = p.previousPosition.z;
        if (p.parentIndex < 0) {
            // In a root's lanes ox, oy and oz hold the node's world place, not an offset; the
            // remaining fields are not set, and StepLanes does not read them for a root.
            lp.ox[l] = pose.world.t.x, lp.oy[l] = pose.world.t.y, lp.oz[l] = pose.world.t.z;
            lp.valid |= pose.valid ? 1 << l : 0;
            continue;
        }
        lp.ox[l] = link.restOffset.x, lp.oy[l] = link.restOffset.y, lp.oz[l] = link.restOffset.z;
        lp.valid |= link.parentValid ? 1 << l : 0;
        const float s = Zemble::Mathf::Lerp(1.0f, p.stiffness, pass.weight);
        lp.restLength[l] = link.restLength;
        lp.keep[l] = 1.0f - p.damping;
        lp.inert[l] = p.inert;
        lp.elasticity[l] = p.elasticity;
        lp.stiffness[l] = s;
        lp.maxLength[l] = link.restLength * (1.0f - s) * 2.0f;
        lp.radius[l] = p.radius * pass.scaleX;
        if (pass.freeze) {
            const Vector3 normal = poses_[c][static_cast<size_t>(p.parentIndex)].rotation * pass.freezeAxis;
            lp.nx[l] = normal.x, lp.ny[l] = normal.y, lp.nz[l] = normal.z;
        }
    }
}

// The particles' places and previous places of a group's particle index, back from the lanes.
void Swaychain::StoreLane(const LaneGroup& group, size_t i) {
    const LaneParticle& lp = laneParticles_[group.scratch + i];
    // Spare lanes are kept here too, because WriteBackLanes computes with all four; the particles
    // below get only the real ones.
    lanePlaces_[group.first + i] = {Float4::Load(lp.px), Float4::Load(lp.py), Float4::Load(lp.pz)};
    for (size_t l = 0; l < static_cast<size_t>(group.lanes); ++l) {
        BoneParticle& p = chains_[group.chain[l]].second[group.start[l] + i];
        p.position = Vector3(lp.px[l], lp.py[l], lp.pz[l]);
        p.previousPosition = Vector3(lp.qx[l], lp.qy[l], lp.qz[l]);
    }
}

// StepOne and ConstrainOne for four chains at once: the same operations in the same order,
// each branch a mask.
// Groups of one shape go through their particles together: each group's particle waits on
// its parent's roots and divisions, and the others' fill that wait.
void Swaychain::StepLanes(const LaneGroup* groups, size_t n, const Vector3& force, const Pass& pass) {
    // One parent layout serves all n groups, so they must share a shape, and their lanes must
    // already be loaded at their own scratch offsets.
    const BoneParticle* shape = chains_[groups[0].chain[0]].second.data() + groups[0].start[0];
    const int32_t base = static_cast<int32_t>(groups[0].start[0]);
    const Vector3x4 moveDelta{Float4(pass.moveDelta.x), Float4(pass.moveDelta.y), Float4(pass.moveDelta.z)};
    const Vector3x4 push{Float4(force.x), Float4(force.y), Float4(force.z)};
    const Float4 zero(0.0f);
    const bool collide = !pass.colliders->empty();
    // Going particle by particle on the outside and group by group inside keeps each parent ahead
    // of its children, as a parent's index is the smaller one.
    for (size_t i = 0; i < groups[0].count; ++i)
    for (size_t g = 0; g < n; ++g) {
        LaneParticle* lanes = laneParticles_.data() + groups[g].scratch;
        LaneParticle& lp = lanes[i];
        const Vector3x4 at{Float4::Load(lp.px), Float4::Load(lp.py), Float4::Load(lp.pz)};
        const int32_t parentIndex = shape[i].parentIndex - base;
        if (shape[i].parentIndex < 0) {
            // The old place is saved as previous before the node's place is taken; a lane whose
            // node is gone keeps its place.
            at.x.Store(lp.qx), at.y.Store(lp.qy), at.z.Store(lp.qz);
            const Vector3x4 node{Float4::Load(lp.ox), Float4::Load(lp.oy), Float4::Load(lp.oz)};
            const Vector3x4 now = Vector3x4::Select(Float4::FromBits(lp.valid), node, at);
            now.x.Store(lp.px), now.y.Store(lp.py), now.z.Store(lp.pz);
            continue;
        }
        const Vector3x4 before{Float4::Load(lp.qx), Float4::Load(lp.qy), Float4::Load(lp.qz)};
        const Vector3x4 v = at - before;
        const Vector3x4 shift = moveDelta * Float4::Load(lp.inert);
        const Vector3x4 previous = at + shift;
        previous.x.Store(lp.qx), previous.y.Store(lp.qy), previous.z.Store(lp.qz);
        const Vector3x4 moved = at + v * Float4::Load(lp.keep) + push + shift;
        Vector3x4 position = moved;
        if (lp.valid) {
            const LaneParticle& up = lanes[static_cast<size_t>(parentIndex)];
            const Vector3x4 parent{Float4::Load(up.px), Float4::Load(up.py), Float4::Load(up.pz)};
            const Float4 restLength = Float4::Load(lp.restLength);
            const Float4 s = Float4::Load(lp.stiffness);
            const Float4 elasticity = Float4::Load(lp.elasticity);
            const Float4 stiff = s > zero;
            const Float4 pulled = stiff | (elasticity > zero);
            if (Float4::Bits(pulled)) {
                const Vector3x4 rest = Vector3x4{Float4::Load(lp.ox), Float4::Load(lp.oy), Float4::Load(lp.oz)} + parent;
                position = Vector3x4::Select(pulled, position + (rest - position) * elasticity, position);
                const Vector3x4 d = rest - position;
                const Float4 len = d.Magnitude();
                const Float4 maxLength = Float4::Load(lp.maxLength);
                // The quotient (len - maxLength) / len is worked out in all lanes, and where len
                // is 0 it is infinite or NaN; the mask drops those lanes.
                const Float4 over = pulled & stiff & (len > maxLength) & (len > zero);
                position = Vector3x4::Select(over, position + d * ((len - maxLength) / len), position);
            }
            if (collide) {
                alignas(16) float x[4], y[4], z[4];
                position.x.Store(x), position.y.Store(y), position.z.Store(z);
                for (int l = 0; l < 4; ++l) {
                    if (!(lp.valid & (1 << l))) continue;
                    Vector3 one(x[l], y[l], z[l]);
                    for (DynamicBoneCollider* collider : *pass.colliders) collider->Collide(one, lp.radius[l]);
                    x[l] = one.x, y[l] = one.y, z[l] = one.z;
                }
                position = {Float4::Load(x), Float4::Load(y), Float4::Load(z)};
            }
            if (pass.freeze) {
                const Vector3x4 normal{Float4::Load(lp.nx), Float4::Load(lp.ny), Float4::Load(lp.nz)};
                position = position - normal * Vector3x4::Dot(position - parent, normal);
            }
            const Vector3x4 d = parent - position;
            const Float4 len = d.Magnitude();
            const Float4 hold = (len > zero) & (restLength != zero);
            position = Vector3x4::Select(hold, parent - d * (restLength / len), position);
            // Lanes without a valid parent pose drop the constraints and keep the integrated
            // place, like ConstrainOne's early return.
            position = Vector3x4::Select(Float4::FromBits(lp.valid), position, moved);
        }
        position.x.Store(lp.px), position.y.Store(lp.py), position.z.Store(lp.pz);
    }
}

// A Verlet step: the velocity is the difference of the two places, and 1 - damping of it is kept.
// The object's move, scaled by inert, goes into both places, so it carries the particle without
// turning into velocity. With inert 0.5 and a move of 2 the particle is carried 1 and has to swing
// after the rest.
[[gnu::always_inline]] inline void Swaychain::StepOne(BoneParticle* chain, const Pose* poses, const Link* links, size_t i,
                                                      bool constrain, const Vector3& force, const Pass& pass) {
    BoneParticle& p = chain[i];
    if (p.parentIndex >= 0) {
        const Vector3 v = p.position - p.previousPosition;
        const Vector3 shift = pass.moveDelta * p.inert;
        p.previousPosition = p.position + shift;
        p.position = p.position + v * (1.0f - p.damping) + force + shift;
        if (constrain) ConstrainOne(chain, poses, links, i, pass);
    } else {
        p.previousPosition = p.position;
        // Roots are driven by their nodes; if the node is gone the particle stays put.
        if (poses[i].valid) p.position = poses[i].world.t;
    }
}

// Measured on this frame's poses, not taken from setup, so it follows the nodes' present scale and
// local positions. A tip uses its offset under the parent's matrix. The 0 for an invalid parent is
// not used, as ConstrainOne returns first.
float Swaychain::RestLength(const BoneParticle& p, const Pose& parentPose, const Pose& pose) {
    if (!parentPose.valid) return 0.0f;
    if (pose.valid) return (parentPose.world.t - pose.world.t).magnitude();
    return Apply(parentPose.world, p.tipOffset).magnitude();
}

// The frame a node hangs in: copied from the cached pose above it when there is a valid one, else
// read from the engine. The copy holds the pose as it is now, so a caller that needs the matrix
// must bring a stale pose up to date first.
[[gnu::always_inline]] inline Swaychain::Frame Swaychain::AbovePose(const std::vector<Pose>& poses, size_t i,
                                                                     Transform* bone) {
    const int q = poses[i].above;
    if (q < 0 || !poses[static_cast<size_t>(q)].valid) return HierarchyFrame(bone);
    const Pose& above = poses[static_cast<size_t>(q)];
    Frame frame;
    frame.world = above.world;
    frame.rotation = above.rotation;
    frame.scale = above.scale;
    frame.similar = above.similar;
    frame.hasParent = true;
    return frame;
}

// The slow way, which can climb to the scene root, for roots and for nodes no longer under their
// parent particle's node. Without a parent the defaults stay, and hasParent tells PoseBelow to
// leave the matrix, rotation and scale out.
Swaychain::Frame Swaychain::HierarchyFrame(Transform* bone) {
    Frame frame;
    if (Transform* up = bone->parent()) {
        frame.world = FromMatrix(up->localToWorldMatrix());
        frame.rotation = up->rotation();
        frame.similar = SimilarUp(up, frame.scale);
        frame.hasParent = true;
    }
    return frame;
}

// The same products, in the same order, as the engine's own world queries; below uniform
// scales the matrix part is built from the world rotation instead.
[[gnu::always_inline]] inline void Swaychain::PoseBelow(Pose& pose, Transform* bone, const Frame& above) {
    const Vector3& localScale = bone->localScale();
    pose.rotation = above.hasParent ? above.rotation * bone->localRotation() : bone->localRotation();
    pose.local = bone->localPosition();
    pose.node = bone;
    pose.valid = true;
    pose.stale = false;
    const float s = (above.hasParent ? above.scale : 1.0f) * localScale.x;
    // The isnormal test turns away a squared scale that is zero, denormal or infinite, whose
    // reciprocal would be of no use. For s = 0.01 the square is 0.0001 and inverseScale2 10000.
    // The general path below does not set scale and inverseScale2, so they count only while
    // similar is true.
    pose.similar = above.similar && Similar(localScale, bone->localRotation()) && std::isnormal(s * s);
    if (pose.similar) {
        pose.scale = s;
        pose.inverseScale2 = 1.0f / (s * s);
        pose.world = TRS(above.hasParent ? ApplyPoint(above.world, pose.local) : pose.local, pose.rotation,
                         Vector3(s, s, s));
        return;
    }
    const Affine local = TRS(pose.local, bone->localRotation(), localScale);
    pose.world = above.hasParent ? Multiply(above.world, local) : local;
}

// The write-back changes rotations and places in turn, and rebuilding the matrix after each would
// be wasted work, so poses are marked stale and completed here on first use.
[[gnu::always_inline]] inline const Swaychain::Pose& Swaychain::Fresh(std::vector<Pose>& poses, size_t i) {
    Pose& pose = poses[i];
    if (pose.stale) {
        if (pose.similar) {
            // Position and rotation are current; only the matrix part waits.
            pose.world = TRS(pose.world.t, pose.rotation, Vector3(pose.scale, pose.scale, pose.scale));
            pose.stale = false;
        } else {
            FreshBelow(poses, i);
        }
    }
    return pose;
}

void Swaychain::FreshBelow(std::vector<Pose>& poses, size_t i) {
    // Only poses derived from their parent particle's are left stale.
    Pose& pose = poses[i];
    // The pose above comes first, as PoseBelow multiplies by its matrix; the recursion climbs only
    // as far as poses are stale. PoseBelow reads the node again and so picks up what was just
    // written to it.
    Fresh(poses, static_cast<size_t>(pose.above));
    PoseBelow(pose, pose.node, AbovePose(poses, i, pose.node));
}

void Swaychain::CachePoses() {
    // CacheOne sets this when a node has left its parent particle's node; SeparateTrees then
    // refuses the lane write-back for the frame.
    movedNodes_ = false;
    poses_.resize(chains_.size());
    links_.resize(chains_.size());
    for (size_t c = 0; c < chains_.size(); ++c) {
        poses_[c].resize(chains_[c].second.size());
        links_[c].resize(chains_[c].second.size());
    }
    // Gathered once a frame, so destroyed and disabled colliders drop out without a test for every
    // particle.
    activeColliders_.clear();
    for (auto& c : Colliders)
        if (DynamicBoneCollider* collider = c.get(); collider && collider->isActiveAndEnabled())
            activeColliders_.push_back(collider);
    const Pass pass = MakePass(false);
    const Pass* load = lanesLoaded_ ? &pass : nullptr;
    std::fill(poseInLanes_.begin(), poseInLanes_.end(), 0);
    // Nothing moves while the poses are worked out, and a segment's poses read no other
    // segment's, so they may be worked out in any order: one by one first, then the lane
    // groups, a shape at a time.
    for (const Segment& seg : segments_)
        if (!laneSteps || seg.group < 0)
            for (size_t i = seg.start; i < seg.start + seg.count; ++i) CacheOne(seg.chain, i);
    if (!laneSteps) return;
    Pass still = pass;
    still.moveDelta = Vector3::zero;
    // The same force Step works out later: the first root's rotation does not change before the
    // write-back.
    const Vector3 force = laneSubSteps_ > 0 ? StepForce() : Vector3::zero;
    // From the last group back: the frame's rest pose was just put back chain by chain, so the
    // last chains' data is the likeliest still in the cache; the write-back then starts where
    // this ends.
    laneRuns_.clear();
    // Only neighbouring groups of one shape join a run. Six like groups go as 3 and 3: like is 6
    // the first time, then 3.
    for (size_t g = 0; g < laneGroups_.size();) {
        size_t like = 1;
        while (g + like < laneGroups_.size() && laneGroups_[g + like].shape == laneGroups_[g].shape) ++like;
        laneRuns_.emplace_back(g, EvenRun(like));
        g += laneRuns_.back().second;
    }
    for (auto run = laneRuns_.rbegin(); run != laneRuns_.rend(); ++run) {
        const auto [g, n] = *run;
        // Gives the groups of the run separate stretches of laneParticles_: with 5 particles each,
        // offsets 0, 5 and 10. The next run uses the same memory again.
        for (size_t k = g; k < g + n; ++k) laneGroups_[k].scratch = (k - g) * laneGroups_[k].count;
        for (size_t k = g; k < g + n; ++k) {
            const LaneGroup& group = laneGroups_[k];
            laneCached_[k] = CachePosesLanes(group, k, load);
            // Only a group cached in lanes while loading keeps its poses there; poses_ is then
            // current for its roots alone, and WriteBack has to know that before it reads them.
            poseInLanes_[k] = laneCached_[k] && load;
            if (laneCached_[k]) continue;
            for (size_t l = 0; l < static_cast<size_t>(group.lanes); ++l)
                for (size_t i = 0; i < group.count; ++i) CacheOne(group.chain[l], group.start[l] + i);
            if (load)
                for (size_t i = 0; i < group.count; ++i) LoadLane(group, i, pass);
        }
        // The first sub-step carries the character's move, the others none (see Simulate).
        for (int step = 0; step < laneSubSteps_; ++step) StepLanes(&laneGroups_[g], n, force, step == 0 ? pass : still);
        // The next run takes over the lanes: the places go back to the particles now (nothing
        // reads them before the write-back), and are kept lane by lane for it.
        if (laneSubSteps_ > 0)
            for (size_t k = g; k < g + n; ++k)
                for (size_t i = 0; i < laneGroups_[k].count; ++i) StoreLane(laneGroups_[k], i);
    }
}

// Parents come before their children: one pass works out the poses and the links.
void Swaychain::CacheOne(size_t c, size_t i) {
    const Chain& chain = chains_[c].second;
    std::vector<Pose>& poses = poses_[c];
    Pose& pose = poses[i];
    pose.valid = pose.stale = false;
    pose.above = -1;
    const int q = chain[i].parentIndex;
    if (Transform* bone = chain[i].bone.get()) {
        // Derived from the parent particle's pose only while that is still the node above.
        if (q >= 0 && poses[static_cast<size_t>(q)].valid && poses[static_cast<size_t>(q)].node == bone->parent())
            pose.above = q;
        else if (q >= 0)
            movedNodes_ = true;
        PoseBelow(pose, bone, AbovePose(poses, i, bone));
    }
    // Nothing moves a node before the write-back: the links hold for every sub-step.
    Link& link = links_[c][i];
    if (q < 0) {
        link = Link{};
        return;
    }
    const Pose& parentPose = poses[static_cast<size_t>(q)];
    link.restLength = RestLength(chain[i], parentPose, pose);
    // The node's offset from its parent in world axes, without translation. ConstrainOne adds the
    // parent particle's place, so the rest place moves with that particle.
    link.restOffset = Apply(parentPose.world, pose.valid ? pose.local : chain[i].tipOffset);
    link.parentValid = parentPose.valid;
}

// CacheOne for a group's lanes, for nodes under uniform scales below their parent particle's
// node (and tips); false where a lane leaves that, and the caller works the group one by one.
bool Swaychain::CachePosesLanes(const LaneGroup& group, size_t g, const Pass* load) {
    // With `load` the poses stay in lanes and the links go to laneParticles_; without it they are
    // written out to poses_ and links_. A false return can come after part of the work is done, so
    // the caller has to redo the group from its first particle.
    const size_t lanes = static_cast<size_t>(group.lanes);
    const BoneParticle* particles[4];
    Pose* poses[4];
    Link* links[4];
    for (size_t l = 0; l < 4; ++l) {
        particles[l] = chains_[group.chain[l]].second.data() + group.start[l];
        poses[l] = poses_[group.chain[l]].data() + group.start[l];
        links[l] = links_[group.chain[l]].data() + group.start[l];
    }
    for (size_t l = 0; l < lanes; ++l) CacheOne(group.chain[l], group.start[l]);
    for (size_t l = lanes; l < 4; ++l) poses[l] = poses[0], links[l] = links[0];
    lanePoses_.resize(std::max(lanePoses_.size(), group.count));
    uint8_t* kinds = laneCacheKinds_.data() + group.first;  // bit 0: the pose is valid, bit 1: it is uniformly scaled
    std::array<Transform*, 4>* nodes = laneNodes_.data() + group.first;
    const auto rootKind = [&](size_t l) { return (poses[l][0].valid ? 1 : 0) | (poses[l][0].similar ? 2 : 0); };
    // Lanes have no branches of their own, so all roots must agree on being valid and uniformly
    // scaled.
    if (rootKind(0) != rootKind(1) || rootKind(0) != rootKind(2) || rootKind(0) != rootKind(3)) return false;
    // Bits 2 and 3: all lanes' nodes, or only some, have at most one child (the write-back
    // turns those), read here while the nodes are at hand.
    const auto single = [](Transform* const* bones) {
        const int n = (bones[0]->childCount() <= 1 ? 1 : 0) + (bones[1]->childCount() <= 1 ? 1 : 0) +
                      (bones[2]->childCount() <= 1 ? 1 : 0) + (bones[3]->childCount() <= 1 ? 1 : 0);
        // The value 4 stands for all four lanes, 8 for some and 0 for none, so bits 2 and 3 are
        // never set together.
        return static_cast<uint8_t>(n == 4 ? 4 : n > 0 ? 8 : 0);
    };
    kinds[0] = static_cast<uint8_t>(rootKind(0));
    for (size_t l = 0; l < 4; ++l) nodes[0][l] = poses[l][0].node;
    if (kinds[0] & 1) kinds[0] |= single(nodes[0].data());
    LoadLanePose(group, 0, lanePoses_[0]);
    // Kept apart because lanePoses_ is used again by the next group, while the write-back starts
    // from the root's pose.
    laneRoots_[g] = lanePoses_[0];
    if (load) LoadLane(group, 0, *load);
    LanePose* lanePoses = lanePoses_.data();
    LaneParticle* laneParticles = laneParticles_.data() + group.scratch;
    const BoneParticle* shape = particles[0];
    const int32_t base = static_cast<int32_t>(group.start[0]);
    const auto gather = [&](auto field) { return Float4::Set(field(0), field(1), field(2), field(3)); };
    alignas(16) float x[4], y[4], z[4], w[4];
    // With the lanes laid out, a particle's link goes straight into them (as LoadLane would
    // read it back), and its pose stays in the lanes.
    const LaneParams* laneParams = laneParams_.data() + group.first;
    const auto loadLinked = [&](size_t i, const LanePose& up, const Vector3x4& offset, Float4 restLength) {
        LaneParticle& lp = laneParticles[i];
        offset.x.Store(lp.ox), offset.y.Store(lp.oy), offset.z.Store(lp.oz);
        restLength.Store(lp.restLength);
        // All four bits are set: the loop below has checked the parent's kind, which holds for
        // every lane.
        lp.valid = 15;
        const Pass& pass = *load;
        for (size_t l = 0; l < 4; ++l) {
            const BoneParticle& p = particles[l][i];
            lp.px[l] = p.position.x, lp.py[l] = p.position.y, lp.pz[l] = p.position.z;
            lp.qx[l] = p.previousPosition.x, lp.qy[l] = p.previousPosition.y, lp.qz[l] = p.previousPosition.z;
        }
        // LoadLane's per-particle values, lane by lane in the same operations.
        const LaneParams& params = laneParams[i];
        const Float4 one(1.0f);
        // LoadLane's interpolation from 1 to the stiffness written out, with the weight held
        // between 0 and 1. A change here belongs in LoadLane as well.
        const Float4 s = one + (params.stiffness - one) * Float4(Zemble::Mathf::Clamp01(pass.weight));
        params.keep.Store(lp.keep);
        params.inert.Store(lp.inert);
        params.elasticity.Store(lp.elasticity);
        s.Store(lp.stiffness);
        (restLength * (one - s) * Float4(2.0f)).Store(lp.maxLength);
        (params.radius * Float4(pass.scaleX)).Store(lp.radius);
        if (pass.freeze) {
            up.rx.Store(x), up.ry.Store(y), up.rz.Store(z), up.rw.Store(w);
            for (size_t l = 0; l < 4; ++l) {
                const Vector3 normal = Zemble::Quaternion(x[l], y[l], z[l], w[l]) * pass.freezeAxis;
                lp.nx[l] = normal.x, lp.ny[l] = normal.y, lp.nz[l] = normal.z;
            }
        }
    };
    for (size_t i = 1; i < group.count; ++i) {
        const size_t q = static_cast<size_t>(shape[i].parentIndex - base);
        // A lane's parent pose: valid and uniformly scaled in all lanes, or the group goes one by one.
        if ((kinds[q] & 3) != 3) return false;
        const LanePose& up = lanePoses[q];
        // Far apart in memory: the particles a few on, their nodes' lives and (most likely
        // still the same) nodes are asked for while this one is worked out.
        if (i + 2 < group.count)
            for (size_t l = 0; l < lanes; ++l) {
                Prefetch(particles[l] + i + 2);
                Prefetch(nodes[i + 2][l], 3);
                if (i + 1 < group.count) __builtin_prefetch(particles[l][i + 1].bone.life().get());
            }
        Transform* bones[4];
        int alive = 0;
        for (size_t l = 0; l < 4; ++l) {
            bones[l] = particles[l][i].bone.get();
            alive += bones[l] ? 1 : 0;
        }
        if (alive == 0) {
            // Tips (or dead nodes): offset and length from the parent's placement.
            const Vector3x4 tip = {gather([&](size_t l) { return particles[l][i].tipOffset.x; }),
                                   gather([&](size_t l) { return particles[l][i].tipOffset.y; }),
                                   gather([&](size_t l) { return particles[l][i].tipOffset.z; })};
            const Vector3x4 offset{up.c0.x * tip.x + up.c1.x * tip.y + up.c2.x * tip.z,
                                   up.c0.y * tip.x + up.c1.y * tip.y + up.c2.y * tip.z,
                                   up.c0.z * tip.x + up.c1.z * tip.y + up.c2.z * tip.z};
            const Float4 length = offset.Magnitude();
            // Kind 0 means no pose: a particle below this one would fail the parent test above,
            // and the write-back only turns the parent toward it.
            kinds[i] = 0;
            nodes[i] = {};
            if (load) {
                loadLinked(i, up, offset, length);
                continue;
            }
            offset.x.Store(x), offset.y.Store(y), offset.z.Store(z), length.Store(w);
            for (size_t l = 0; l < lanes; ++l) {
                Pose& pose = poses[l][i];
                pose.valid = pose.stale = false;
                pose.above = -1;
                links[l][i] = Link{Vector3(x[l], y[l], z[l]), w[l], true};
            }
            continue;
        }
        if (alive != 4) return false;
        for (size_t l = 0; l < 4; ++l)
            if (nodes[q][l] != bones[l]->parent()) return false;  // moved: worked out one by one
        // Similar() and a normal square scale in every lane, or the group goes one by one.
        const Quaternion4 nodeRotation = LocalRotations(bones[0], bones[1], bones[2], bones[3]);
        const Vector3x4 nodeScale{gather([&](size_t l) { return bones[l]->localScale().x; }),
                                  gather([&](size_t l) { return bones[l]->localScale().y; }),
                                  gather([&](size_t l) { return bones[l]->localScale().z; })};
        const Float4 scale = up.scale * nodeScale.x;
        const Float4 length2 = nodeRotation.x * nodeRotation.x + nodeRotation.y * nodeRotation.y +
                               nodeRotation.z * nodeRotation.z + nodeRotation.w * nodeRotation.w;
        // The same test as isnormal in PoseBelow: the squared scale has to lie between the
        // smallest normal float and the largest.
        const Float4 square = Float4::Abs(scale * scale);
        const Float4 similar = Float4::AndNot((nodeScale.x != nodeScale.y) | (nodeScale.y != nodeScale.z),
                                              (Float4::Abs(length2 - Float4(1.0f)) <= Float4(1e-5f)) &
                                                  (square >= Float4(std::numeric_limits<float>::min())) &
                                                  (square <= Float4(std::numeric_limits<float>::max())));
        if (Float4::Bits(similar) != 15) return false;
        const Vector3x4 local{gather([&](size_t l) { return bones[l]->localPosition().x; }),
                              gather([&](size_t l) { return bones[l]->localPosition().y; }),
                              gather([&](size_t l) { return bones[l]->localPosition().z; })};
        LanePose& own = lanePoses[i];
        const Quaternion4 rotation = Quaternion4{up.rx, up.ry, up.rz, up.rw} * nodeRotation;
        own.rx = rotation.x, own.ry = rotation.y, own.rz = rotation.z, own.rw = rotation.w;
        own.scale = scale;
        // Only the poses written out read it (the lane write-back works it out again).
        if (!load) own.inverseScale2 = Float4(1.0f) / (own.scale * own.scale);
        const Vector3x4 offset{up.c0.x * local.x + up.c1.x * local.y + up.c2.x * local.z,
                               up.c0.y * local.x + up.c1.y * local.y + up.c2.y * local.z,
                               up.c0.z * local.x + up.c1.z * local.y + up.c2.z * local.z};
        own.t = offset + up.t;
        SimilarColumns(rotation, own.scale, own.c0, own.c1, own.c2);
        const Float4 restLength = (up.t - own.t).Magnitude();
        for (size_t l = 0; l < 4; ++l) nodes[i][l] = bones[l];
        kinds[i] = 3 | single(bones);
        if (load) {
            loadLinked(i, up, offset, restLength);
            continue;
        }
        // Twenty-one registers of four lanes are stored and then read across, one pose a lane: 0
        // to 11 the matrix, 12 to 15 the rotation, 16 and 17 the scales, 18 to 20 the rest offset.
        alignas(16) float f[21][4];
        const Float4* fields[21] = {&own.c0.x, &own.c0.y, &own.c0.z, &own.c1.x, &own.c1.y, &own.c1.z, &own.c2.x,
                                    &own.c2.y, &own.c2.z, &own.t.x,  &own.t.y,  &own.t.z,  &own.rx,   &own.ry,
                                    &own.rz,   &own.rw,   &own.scale, &own.inverseScale2, &offset.x, &offset.y, &offset.z};
        for (size_t k = 0; k < 21; ++k) fields[k]->Store(f[k]);
        alignas(16) float rest[4];
        restLength.Store(rest);
        for (size_t l = 0; l < lanes; ++l) {
            Pose& pose = poses[l][i];
            pose.world = {Vector3(f[0][l], f[1][l], f[2][l]), Vector3(f[3][l], f[4][l], f[5][l]),
                          Vector3(f[6][l], f[7][l], f[8][l]), Vector3(f[9][l], f[10][l], f[11][l])};
            pose.rotation = Zemble::Quaternion(f[12][l], f[13][l], f[14][l], f[15][l]);
            pose.local = bones[l]->localPosition();
            pose.node = bones[l];
            pose.scale = f[16][l];
            pose.inverseScale2 = f[17][l];
            // Indices in poses_ count from the chain's start, so the segment's start is added back
            // to the relative q.
            pose.above = static_cast<int32_t>(group.start[l] + q);
            pose.valid = pose.similar = true;
            pose.stale = false;
            links[l][i] = Link{Vector3(f[18][l], f[19][l], f[20][l]), rest[l], true};
        }
    }
    return true;
}

// Runs scalar code over all chains, lane groups included. That works because without sub-steps
// CachePoses loads no lanes and writes the poses and links out.
void Swaychain::Constrain(bool followOnly) {
    const Pass pass = MakePass(followOnly);
    for (size_t c = 0; c < chains_.size(); ++c) {
        Chain& chain = chains_[c].second;
        const std::vector<Pose>& poses = poses_[c];
        if (chain.size() <= 1) {
            if (followOnly && !chain.empty() && poses[0].valid) chain[0].position = chain[0].previousPosition = poses[0].world.t;
            continue;
        }
        for (size_t i = 0; i < chain.size(); ++i) {
            BoneParticle& p = chain[i];
            if (p.parentIndex < 0) {
                // A root, also a second one met under a shared name: it follows its node.
                if (followOnly && poses[i].valid) p.position = p.previousPosition = poses[i].world.t;
                continue;
            }
            ConstrainOne(chain.data(), poses.data(), links_[c].data(), i, pass);
        }
    }
}

// Turns a parent node with a single child toward that child's particle and then places the child
// node on it, going down from the roots. Lane groups go first if all trees are separate, the rest
// one by one. A mirrored object is done entirely one by one, since the lanes do no mirroring.
void Swaychain::WriteBack() {
    const Vector3 scale = transform()->localScale();
    Transform* above = transform()->parent();
    const Vector3 parentScale = above ? above->localScale() : Vector3::one;
    const bool mirrored = scale.x < 0 || scale.y < 0 || scale.z < 0 || parentScale.x < 0 || parentScale.y < 0 ||
                          parentScale.z < 0;
    // Separate trees may be written in any order: groups of like segments go first, side by side.
    const bool lanes = laneSteps && !mirrored && !laneGroups_.empty() && SeparateTrees();
    for (size_t g = 0; g < laneGroups_.size(); ++g) {
        laneWritten_[g] = lanes && LaneWriteKinds(laneGroups_[g], g);
        // Poses left in the lanes are written out for the one-by-one write-back while no node
        // has moved yet: the same poses the lanes were worked out from.
        if (!laneWritten_[g] && poseInLanes_[g]) {
            poseInLanes_[g] = 0;
            if (!CachePosesLanes(laneGroups_[g], g, nullptr))
                for (size_t l = 0; l < static_cast<size_t>(laneGroups_[g].lanes); ++l)
                    for (size_t i = 0; i < laneGroups_[g].count; ++i) CacheOne(laneGroups_[g].chain[l], laneGroups_[g].start[l] + i);
        }
    }
    for (size_t g = 0; g < laneGroups_.size();) {
        if (!laneWritten_[g]) {
            ++g;
            continue;
        }
        size_t like = 1;
        while (g + like < laneGroups_.size() && laneGroups_[g + like].shape == laneGroups_[g].shape && laneWritten_[g + like])
            ++like;
        const size_t n = EvenRun(like);
        // Filled up to four, but WriteBackLanes reads only the first n, so ids past the end of the
        // run are not used.
        const size_t ids[4] = {g, g + 1, g + 2, g + 3};
        WriteBackLanes(ids, n);
        g += n;
    }
    for (const Segment& seg : segments_) {
        if (seg.group >= 0 && laneWritten_[static_cast<size_t>(seg.group)]) continue;
        const size_t c = seg.chain;
        Chain& chain = chains_[c].second;
        // Parents come before their children, so each pose is brought up to date before a
        // child reads it, as the engine's own queries would see the nodes just written.
        std::vector<Pose>& poses = poses_[c];
        for (size_t i = seg.start; i < seg.start + seg.count; ++i) {
            BoneParticle& p = chain[i];
            if (p.parentIndex < 0) continue;  // a root: nothing to point
            const size_t q = static_cast<size_t>(p.parentIndex);
            const BoneParticle& parent = chain[q];
            if (!poses[q].valid) continue;
            Transform* parentNode = poses[q].node;
            // A node with several children cannot point at all of them, so it keeps its rotation
            // and only the children's places change.
            if (parentNode->childCount() <= 1) {
                const Vector3& local = poses[i].valid ? p.restLocalPosition : p.tipOffset;
                // Where the child would lie with the parent's present rotation; the turn from
                // there to the particle's direction is put in front of that rotation.
                const Vector3 from = poses[q].rotation * local;
                Vector3 to = p.position - parent.position;
                if (mirrored) {
                    // Each negative scale flips the direction along its axis. The parent's scale
                    // is applied only on axes the object's own scale has not flipped already.
                    to = Mirror(to, scale, *transform(), true, true, true);
                    if (above)
                        to = Mirror(to, parentScale, *above, scale.x >= 0, scale.y >= 0, scale.z >= 0);
                }
                // A unit rotation keeps the length of what it turns.
                const float fromLength = poses[q].similar ? local.magnitude() : from.magnitude();
                const Zemble::Quaternion rotation = TurnBetween(from, fromLength, to) * poses[q].rotation;
                if (const int a = poses[q].above; poses[q].similar) {
                    // Only the rotation above is read, and a stale pose's rotation is current.
                    const bool fromPose = a >= 0 && poses[static_cast<size_t>(a)].valid;
                    const Frame frame = fromPose ? Frame{} : HierarchyFrame(parentNode);
                    const bool hasParent = fromPose || frame.hasParent;
                    const Zemble::Quaternion& aboveRotation = fromPose ? poses[static_cast<size_t>(a)].rotation : frame.rotation;
                    // World rotation is above * local, so the local one is the inverse of above
                    // times the wanted rotation. Without a parent the two are the same.
                    parentNode->SetLocalRotation(hasParent ? InverseRotation(aboveRotation) * rotation : rotation);
                    // The node's world rotation is now `rotation`; its position did not move.
                    poses[q].rotation = rotation;
                    poses[q].stale = true;
                } else {
                    // Here the matrix above is needed as well, because a non-uniform scale skews
                    // what hangs below it; so a stale one is completed first.
                    if (a >= 0) Fresh(poses, static_cast<size_t>(a));
                    const Frame frame = AbovePose(poses, q, parentNode);
                    parentNode->SetLocalRotation(frame.hasParent ? InverseRotation(frame.rotation) * rotation : rotation);
                    PoseBelow(poses[q], parentNode, frame);
                }
            }
            // A valid pose is a live node (see Constrain); a tip has none.
            if (Pose& pose = poses[i]; pose.valid) {
                if (pose.above == static_cast<int32_t>(q)) {
                    const Pose& parentPose = Fresh(poses, q);
                    // Turning the parent swung this node too, so its local place is worked out
                    // backwards from the particle through the parent's updated matrix.
                    const Vector3 local = parentPose.similar
                                              ? InverseSimilarPoint(parentPose.world, parentPose.inverseScale2, p.position)
                                              : InversePoint(parentPose.world, p.position);
                    pose.node->SetLocalPosition(local);
                    // The matrix part waits until something reads it: mostly the rotation
                    // step of this node's own child, which changes it anyway.
                    pose.world.t = ApplyPoint(parentPose.world, local);
                    pose.rotation = parentPose.rotation * pose.node->localRotation();
                    pose.stale = true;
                } else {
                    // The node hangs elsewhere in the hierarchy, so the engine places it, and its
                    // cached pose no longer holds.
                    pose.node->SetPosition(p.position);
                    pose.valid = false;
                }
            }
        }
    }
}

// Turns four poses into one register per component. It reads poses_, so it is for groups whose
// poses were written out; a group left in the lanes has only its roots there.
void Swaychain::LoadLanePose(const LaneGroup& group, size_t i, LanePose& lp) {
    const Pose* p[4];
    for (size_t l = 0; l < 4; ++l) p[l] = &poses_[group.chain[l]][group.start[l] + i];
    const auto lanes = [&](auto field) { return Float4::Set(field(*p[0]), field(*p[1]), field(*p[2]), field(*p[3])); };
    const auto column = [&](auto vector) {
        return Vector3x4{lanes([&](const Pose& q) { return vector(q).x; }), lanes([&](const Pose& q) { return vector(q).y; }),
                         lanes([&](const Pose& q) { return vector(q).z; })};
    };
    lp.rx = lanes([](const Pose& q) { return q.rotation.x; });
    lp.ry = lanes([](const Pose& q) { return q.rotation.y; });
    lp.rz = lanes([](const Pose& q) { return q.rotation.z; });
    lp.rw = lanes([](const Pose& q) { return q.rotation.w; });
    lp.c0 = column([](const Pose& q) -> const Vector3& { return q.world.c0; });
    lp.c1 = column([](const Pose& q) -> const Vector3& { return q.world.c1; });
    lp.c2 = column([](const Pose& q) -> const Vector3& { return q.world.c2; });
    lp.t = column([](const Pose& q) -> const Vector3& { return q.world.t; });
    lp.scale = lanes([](const Pose& q) { return q.scale; });
    lp.inverseScale2 = lanes([](const Pose& q) { return q.inverseScale2; });
    lp.stale = false;
}

namespace {
// The lane write-back's branches of a particle.
enum : uint8_t { kParent = 1, kRotate = 2, kAbovePose = 4, kChild = 8 };
} // namespace

// Works out which branches the write-back takes for each particle of a group, and refuses the
// group if its lanes differ. It has to run before any node is moved, while the cached poses still
// match the nodes.
bool Swaychain::LaneWriteKinds(const LaneGroup& group, size_t g) {
    const BoneParticle* shape = chains_[group.chain[0]].second.data() + group.start[0];
    const int32_t base = static_cast<int32_t>(group.start[0]);
    uint8_t* kinds = laneWriteKinds_.data() + group.first;
    if (poseInLanes_[g]) {
        // Every parent's pose is valid and uniformly scaled (or the poses were not left in the
        // lanes), a root's above pose is the hierarchy's, the others' their parent particle's.
        const uint8_t* cached = laneCacheKinds_.data() + group.first;
        for (size_t i = 1; i < group.count; ++i) {
            const size_t q = static_cast<size_t>(shape[i].parentIndex - base);
            if (cached[q] & 8) return false;  // some lanes' parents have more than one child
            // With q > 0 the parent is not the root, so the pose above it is in the lanes as well.
            // In the cached kinds the value 1 marks a live node and 4 at most one child in all
            // lanes.
            kinds[i] = kParent | (q > 0 ? kAbovePose : 0) | (cached[i] & 1 ? kChild : 0) | (cached[q] & 4 ? kRotate : 0);
        }
        return true;
    }
    const Pose* poses[4];
    for (size_t l = 0; l < 4; ++l) poses[l] = poses_[group.chain[l]].data() + group.start[l];
    for (size_t i = 1; i < group.count; ++i) {
        const int32_t q = shape[i].parentIndex - base;
        uint8_t kind = 0;
        for (size_t l = 0; l < 4; ++l) {
            const Pose& parent = poses[l][q];
            uint8_t k = 0;
            if (parent.valid) {
                if (!parent.similar) return false;
                k |= kParent;
                if (parent.node->childCount() <= 1) k |= kRotate;
                // The index counts from the chain's start and is made relative here, as poses[l]
                // begins at the segment. It is used only when above is not negative.
                const int32_t a = parent.above - static_cast<int32_t>(group.start[l]);
                if (parent.above >= 0 && poses[l][a].valid) k |= kAbovePose;
                if (poses[l][i].valid) k |= kChild;
            }
            if (l == 0) kind = k;
            else if (k != kind) return false;
        }
        kinds[i] = kind;
    }
    return true;
}

// The scalar write-back's steps for four segments at once, each branch taken by all lanes
// alike (checked first by LaneWriteKinds), in the same order of operations. Groups of one
// shape (separate trees: none reads what another writes) go through their particles
// together, so that one group's roots and divisions fill the wait on another's.
void Swaychain::WriteBackLanes(const size_t* ids, size_t n) {
    struct Work {
        const LaneGroup* group;
        size_t g;
        BoneParticle* particles[4];
        const Pose* poses[4];
        const uint8_t* kinds;
        const std::array<Transform*, 4>* nodes;
        const Vector3x4* stepped;  // the particles' places after the sub-steps, when they ran in lanes
        LanePose* lanePoses;
        const LaneRest* rests;
        bool inLanes;
    };
    const LaneGroup& first = laneGroups_[ids[0]];
    const BoneParticle* shape = chains_[first.chain[0]].second.data() + first.start[0];
    const int32_t base = static_cast<int32_t>(first.start[0]);
    const size_t count = first.count;
    // One stretch of `count` poses per group of the run. The resize comes before the pointers into
    // it are taken, since it may move the storage.
    lanePoses_.resize(std::max(lanePoses_.size(), count * n));
    Work works[4];
    for (size_t k = 0; k < n; ++k) {
        Work& work = works[k];
        const LaneGroup& group = laneGroups_[ids[k]];
        work.group = &group;
        work.g = ids[k];
        for (size_t l = 0; l < 4; ++l) {
            work.particles[l] = chains_[group.chain[l]].second.data() + group.start[l];
            work.poses[l] = poses_[group.chain[l]].data() + group.start[l];
        }
        work.kinds = laneWriteKinds_.data() + group.first;
        work.nodes = laneNodes_.data() + group.first;
        // Without sub-steps lanePlaces_ is out of date, and the places are gathered from the
        // particles instead.
        work.stepped = lanesStored_ ? lanePlaces_.data() + group.first : nullptr;
        work.lanePoses = lanePoses_.data() + k * count;
        work.rests = laneRests_.data() + group.first;
        work.inLanes = poseInLanes_[ids[k]] != 0;
        if (work.inLanes) work.lanePoses[0] = laneRoots_[ids[k]];
        else LoadLanePose(group, 0, work.lanePoses[0]);
    }
    const auto gather = [&](auto field) { return Float4::Set(field(0), field(1), field(2), field(3)); };
    const auto gatherVector = [&](auto vector) {
        return Vector3x4{gather([&](size_t l) { return vector(l).x; }), gather([&](size_t l) { return vector(l).y; }),
                         gather([&](size_t l) { return vector(l).z; })};
    };
    const auto one = [&](const Work& work, size_t i) __attribute__((always_inline)) {
        const LaneGroup& group = *work.group;
        BoneParticle* const* particles = work.particles;
        const Pose* const* poses = work.poses;
        const bool inLanes = work.inLanes;
        const std::array<Transform*, 4>* nodes = work.nodes;
        const Vector3x4* stepped = work.stepped;
        LanePose* lanePoses = work.lanePoses;
        const auto node = [&](size_t l, size_t at) { return inLanes ? nodes[at][l] : poses[l][at].node; };
        const auto position = [&](size_t at) {
            if (stepped) return stepped[at];
            return gatherVector([&](size_t l) -> const Vector3& { return particles[l][at].position; });
        };
        const size_t lanes = static_cast<size_t>(group.lanes);
        alignas(16) float x[4], y[4], z[4], w[4];
        // The nodes a few particles on are far apart in memory: ask for them while this one is worked out.
        if (i + 2 < group.count)
            for (size_t l = 0; l < lanes; ++l) {
                if (inLanes) Prefetch(nodes[i + 2][l], 3);
                Prefetch(&particles[l][i + 2].position);
            }
        const uint8_t kind = work.kinds[i];
        const size_t q = static_cast<size_t>(shape[i].parentIndex - base);
        if (!(kind & kParent)) {
            // Left as the step found it (the scalar write-back skips it too).
            LoadLanePose(group, i, lanePoses[i]);
            return;
        }
        LanePose& up = lanePoses[q];
        const Quaternion4 parentRotation{up.rx, up.ry, up.rz, up.rw};
        if (kind & kRotate) {
            const LaneRest& rest = work.rests[i];
            const Vector3x4 local = (kind & kChild) ? rest.local : gatherVector([&](size_t l) -> const Vector3& {
                return particles[l][i].tipOffset;
            });
            const Vector3x4 from = Rotate(parentRotation, local);
            const Vector3x4 to = position(i) - position(q);
            int opposite = 0;
            Quaternion4 turn = TurnBetween4(from, (kind & kChild) ? rest.length : local.Magnitude(), to, opposite);
            // Lanes with opposite vectors: the turn is unpacked, the engine's answer replaces the
            // identity, and it is packed again.
            if (opposite) {
                turn.x.Store(x), turn.y.Store(y), turn.z.Store(z), turn.w.Store(w);
                for (size_t l = 0; l < 4; ++l)
                    if (opposite & (1 << l)) {
                        const Zemble::Quaternion r = Zemble::Quaternion::FromToRotation(
                            Vector3(from.x.Lane(static_cast<int>(l)), from.y.Lane(static_cast<int>(l)), from.z.Lane(static_cast<int>(l))),
                            Vector3(to.x.Lane(static_cast<int>(l)), to.y.Lane(static_cast<int>(l)), to.z.Lane(static_cast<int>(l))));
                        x[l] = r.x, y[l] = r.y, z[l] = r.z, w[l] = r.w;
                    }
                turn = {Float4::Load(x), Float4::Load(y), Float4::Load(z), Float4::Load(w)};
            }
            const Quaternion4 rotation = turn * parentRotation;
            Quaternion4 localRotation;
            if (kind & kAbovePose) {
                const LanePose& a = lanePoses[static_cast<size_t>(shape[q].parentIndex - base)];
                localRotation = InverseRotation4({a.rx, a.ry, a.rz, a.rw}) * rotation;
            } else {
                // Only the rotation above is read (see the scalar write-back).
                alignas(16) float has[4];
                for (size_t l = 0; l < 4; ++l) {
                    // A root may have no parent node. Its lane then takes identity, and the Select
                    // below keeps the world rotation as the local one.
                    const Transform* holder = node(l, q)->parent();
                    const Zemble::Quaternion r = holder ? holder->rotation() : Zemble::Quaternion::identity;
                    x[l] = r.x, y[l] = r.y, z[l] = r.z, w[l] = r.w;
                    has[l] = holder ? 1.0f : 0.0f;
                }
                const Float4 hasParent = Float4::Load(has) > Float4(0.0f);
                const Quaternion4 relative =
                    InverseRotation4({Float4::Load(x), Float4::Load(y), Float4::Load(z), Float4::Load(w)}) * rotation;
                localRotation = {Float4::Select(hasParent, relative.x, rotation.x), Float4::Select(hasParent, relative.y, rotation.y),
                                 Float4::Select(hasParent, relative.z, rotation.z), Float4::Select(hasParent, relative.w, rotation.w)};
            }
            localRotation.x.Store(x), localRotation.y.Store(y), localRotation.z.Store(z), localRotation.w.Store(w);
            // Only the real lanes are written; the spare ones name lane 0's nodes again.
            for (size_t l = 0; l < lanes; ++l) node(l, q)->SetLocalRotation(Zemble::Quaternion(x[l], y[l], z[l], w[l]));
            up.rx = rotation.x, up.ry = rotation.y, up.rz = rotation.z, up.rw = rotation.w;
            up.stale = true;
        }
        if (!(kind & kChild)) return;
        // Columns are built only here, when a child needs them. With several children the first
        // one pays and the others find the matrix ready.
        if (up.stale) {
            SimilarColumns({up.rx, up.ry, up.rz, up.rw}, up.scale, up.c0, up.c1, up.c2);
            up.stale = false;
        }
        const Vector3x4 d = position(i) - up.t;
        const Vector3x4 local = Vector3x4{Vector3x4::Dot(up.c0, d), Vector3x4::Dot(up.c1, d), Vector3x4::Dot(up.c2, d)} *
                                up.inverseScale2;
        local.x.Store(x), local.y.Store(y), local.z.Store(z);
        for (size_t l = 0; l < lanes; ++l) node(l, i)->SetLocalPosition(Vector3(x[l], y[l], z[l]));
        LanePose& own = lanePoses[i];
        own.t = Vector3x4{up.c0.x * local.x + up.c1.x * local.y + up.c2.x * local.z + up.t.x,
                          up.c0.y * local.x + up.c1.y * local.y + up.c2.y * local.z + up.t.y,
                          up.c0.z * local.x + up.c1.z * local.y + up.c2.z * local.z + up.t.z};
        // The node's own local rotation has not been touched yet; its turn comes when its child's
        // particle is handled, and starts from this world rotation.
        const Quaternion4 nodeRotation = LocalRotations(node(0, i), node(1, i), node(2, i), node(3, i));
        const Quaternion4 rotation = Quaternion4{up.rx, up.ry, up.rz, up.rw} * nodeRotation;
        own.rx = rotation.x, own.ry = rotation.y, own.rz = rotation.z, own.rw = rotation.w;
        if (inLanes) {
            // As the poses were worked out (see CachePosesLanes).
            own.scale = up.scale * gather([&](size_t l) { return node(l, i)->localScale().x; });
            own.inverseScale2 = Float4(1.0f) / (own.scale * own.scale);
        } else {
            own.scale = gather([&](size_t l) { return poses[l][i].scale; });
            own.inverseScale2 = gather([&](size_t l) { return poses[l][i].inverseScale2; });
        }
        own.stale = true;
    };
    // Starts at 1: a root's place is given by its node, and only its rotation may be written,
    // while a child is handled.
    for (size_t i = 1; i < count; ++i)
        for (size_t k = 0; k < n; ++k) one(works[k], i);
}

} // namespace Takrel
