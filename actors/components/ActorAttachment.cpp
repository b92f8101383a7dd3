/*
 * Fills a character's attach-point table by node name and keeps the character seated on a mount.
 * Seat records the two points to match and a target local position; LateUpdate then either moves
 * the character towards that target for a jump or lines the points up. A jump mode serves one
 * LateUpdate, which resets it to 0, so a glide over several frames needs JumpUp before each of
 * them.
 */
#include "actors/components/ActorAttachment.h"

#include <array>
#include <string>
#include <string_view>

#include "framework/assets/AssetIDFieldCodec.h"
#include "framework/core/TransformExtensions.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::ActorAttachment, ZEMBLE_FIELD(prof), ZEMBLE_FIELD(attachPoints), ZEMBLE_FIELD(testWeapon),
                          ZEMBLE_FIELD(testWeapon2), ZEMBLE_FIELD(testMount), ZEMBLE_FIELD(testWing))

namespace Takrel {

using Zemble::Transform;
using Zemble::Vector3;

namespace {
int StatusHash() {
    static const int hash = Zemble::Animator::StringToHash("status");
    return hash;
}
int SpeedHash() {
    static const int hash = Zemble::Animator::StringToHash("speed");
    return hash;
}
int MountHash() {
    static const int hash = Zemble::Animator::StringToHash("mount");
    return hash;
}

// Ends in a slash so that the literals in the table can append a child's path directly.
#define TAKREL_NECK "GameObject/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/"
#define TAKREL_SPINE1 "GameObject/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1"

// The names are tried from the front, and the first null ends the list, so unused slots must come
// last.
struct PointNames {
    int index;
    std::array<const char*, 3> names;
};

// In the order the table is filled.
constexpr PointNames kPoints[] = {
    {0, {"ui", "UI_guadian", nullptr}},
    {1, {"buff_top", "buff_up", "buff_upper"}},
    {2, {"buff_middle", "buff_point", nullptr}},
    {3, {"buff_bottom", "buff_down", "buff_root"}},
    {4, {"hurt_middle", "hurt_point", nullptr}},
    {5, {"hurt_buttom", "hurt_root", nullptr}},
    {6, {"weapon_point", "weapon_point1", "wuqi__guadian01"}},
    {7, {"weapon_point2", "wuqi__guadian002", nullptr}},
    {8, {"mount_point", nullptr, nullptr}},
    {9, {"wing_point", nullptr, nullptr}},
    {10, {"bao_guadian", nullptr, nullptr}},
    {11, {"guadian004", nullptr, nullptr}},
    {12, {"guadian003", nullptr, nullptr}},
    {13, {"Bip001 Head", "guadian_Head", nullptr}},
    {14, {"Bip001 Pelvis", "Bip001_Pelvis", nullptr}},
    {15, {"Bip001 Spine", "Bip001_Spine", nullptr}},
    {25, {TAKREL_SPINE1, nullptr, nullptr}},
    {20, {"Bip001 R Forearm", "Bip001_R_Forearm", nullptr}},
    {16, {TAKREL_NECK "Bip001 Head", nullptr, nullptr}},
    {17, {TAKREL_NECK "Bip001 L Clavicle/Bip001 L UpperArm", nullptr, nullptr}},
    {18, {TAKREL_NECK "Bip001 R Clavicle/Bip001 R UpperArm", nullptr, nullptr}},
    {19, {TAKREL_NECK "Bip001 L Clavicle/Bip001 L UpperArm/Bip001 L Forearm", nullptr, nullptr}},
    {21, {TAKREL_SPINE1, nullptr, nullptr}},
    {22, {"GameObject/Bip001/Bip001 Pelvis", nullptr, nullptr}},
    {23, {"GameObject/Bip001/Bip001 Prop1/guadian001", nullptr, nullptr}},
    {24, {TAKREL_SPINE1, nullptr, nullptr}},
};

#undef TAKREL_NECK
#undef TAKREL_SPINE1

// A name with slashes is a path below the character; a node name never holds one, so a search
// by whole name could never find it.
Transform* Pick(Transform* root, std::string_view name) {
    if (name.find('/') != std::string_view::npos) return root->Find(name);
    return TransformExtensions::FindByName(root, name);
}
} // namespace

void ActorAttachment::Awake() { actorAnimator_ = gameObject()->GetComponent<Zemble::Animator>(); }

void ActorAttachment::Start() {
    // Measures how far the root lies from point 8, the seat point, in world space. Without that
    // point the offset keeps its default of (0, 2, 0).
    if (attachPoints.size() > 8)
        if (Transform* point = attachPoints[8].get()) riderOffset_ = transform()->position() - point->position();
}

void ActorAttachment::AutoPick() {
    // A table that is too short is rebuilt with empty entries, so the writes below stay in range.
    // kPoints covers each index from 0 to 25, so a later pick overwrites hand-set entries too,
    // with null where no name matches.
    if (attachPoints.size() < kAttachPointCount) attachPoints.assign(kAttachPointCount, nullptr);
    for (const PointNames& entry : kPoints) {
        Transform* found = nullptr;
        for (const char* name : entry.names) {
            if (!name) break;
            if ((found = Pick(transform(), name))) break;
        }
        attachPoints[static_cast<size_t>(entry.index)] = found;
    }
}

Transform* ActorAttachment::GetAttachPoint(int index) {
    // An index outside the table gives the character's own transform, but an empty entry inside it
    // gives null, so callers still have to check the result.
    if (index >= 0 && static_cast<size_t>(index) < attachPoints.size()) return attachPoints[static_cast<size_t>(index)].get();
    return transform();
}

// Seats the character for both kinds of mount; a null mount only takes it off the present one. The
// position itself is not changed here but by the next LateUpdate.
void ActorAttachment::Seat(Zemble::GameObject* mount, bool fight) {
    // Must come before the new state is stored: RemoveMount clears mount_ and moves the character
    // to its local origin, which is then the position saved below.
    if (HasMount()) RemoveMount();
    if (!mount) return;
    mount_ = mount;
    mountAnimator_ = mount->GetComponent<Zemble::Animator>();
    Transform* point = TransformExtensions::FindByName(mount->transform(), "mount_point");
    mountPoint_ = point ? point : mount->transform();
    // Fight mounts match point 5 of the table and ordinary ones point 8; if the entry is missing,
    // the character's root stands in.
    const int riderIndex = fight ? 5 : 8;
    Transform* rider = static_cast<size_t>(riderIndex) < attachPoints.size() ? attachPoints[static_cast<size_t>(riderIndex)].get() : nullptr;
    riderPoint_ = rider ? rider : transform();
    savedLocalPosition_ = transform()->localPosition();
    // Shifts the character by the gap between the two points' local positions: at height 0, with
    // the rider point at 0.5 and the mount point at 1.5, the target height is 1.
    if (fight) targetLocalPosition_ = transform()->localPosition() - riderPoint_->localPosition() + mountPoint_->localPosition();
    else targetLocalPosition_ = riderOffset_ + mountPoint_->localPosition();
    isFightMount_ = fight;
    if (Zemble::Animator* animator = actorAnimator_.get()) animator->SetBool(MountHash(), true);
}

void ActorAttachment::AddMount(Zemble::GameObject* mount) { Seat(mount, false); }
void ActorAttachment::AddFightMount(Zemble::GameObject* mount) { Seat(mount, true); }

void ActorAttachment::RemoveMount() {
    if (!HasMount()) return;
    mount_ = nullptr;
    // Read before the position is zeroed, because jump mode 1 holds this height.
    savedLocalPosition_ = transform()->localPosition();
    targetLocalPosition_ = Vector3::zero;
    transform()->SetLocalPosition(Vector3::zero);
    transform()->SetLocalRotation(Zemble::Quaternion::identity);
    Zemble::Animator* animator = actorAnimator_.get();
    // The parameters and layer weights are touched only on an active animator with more than one
    // layer; the loop checks each layer again, so with three layers only layer 2 is reset.
    if (animator && animator->isActiveAndEnabled() && animator->layerCount() > 1) {
        animator->SetBool(MountHash(), false);
        if (mountUpTriggerEnable_) animator->SetTrigger("MountDown");
        for (int layer : {2, 3})
            if (layer < animator->layerCount()) animator->SetLayerWeight(layer, 0.0f);
    }
}

void ActorAttachment::JumpUp(int mode) {
    jumpMode_ = mode;
    // Mode 0 ends a jump. With a full seat LateUpdate places the character again, but without one
    // nothing would, so it goes back to its parent's origin here.
    if (mode == 0 && (!mount_ || !mountPoint_ || !riderPoint_)) {
        transform()->SetLocalPosition(Vector3::zero);
        transform()->SetLocalRotation(Zemble::Quaternion::identity);
    }
}

void ActorAttachment::LateUpdate() {
    const float dt = Zemble::Time::deltaTime();
    Transform* self = transform();
    switch (jumpMode_) {
        case 3: self->SetLocalPosition(targetLocalPosition_); break;
        case 2:
            // Covers a share of the remaining way each frame, so it slows towards the target: at a
            // delta of 0.02 it moves by a tenth. The clamp keeps a long frame from overshooting.
            self->SetLocalPosition(Vector3::Lerp(self->localPosition(), targetLocalPosition_, Zemble::Mathf::Clamp01(5.0f * dt)));
            break;
        case 1: {
            Vector3 p = Vector3::Lerp(self->localPosition(), targetLocalPosition_, Zemble::Mathf::Clamp01(dt));
            // Only x and z glide in this mode; the height stays at the one saved when the
            // character was seated or dismounted.
            p.y = savedLocalPosition_.y;
            self->SetLocalPosition(p);
            break;
        }
        default: break;
    }
    Transform* mountPoint = mountPoint_.get();
    Transform* riderPoint = riderPoint_.get();
    // A jump frame ends here, so the seat below cannot undo the move just made. RemoveMount leaves
    // both points set, which is why mount_ is tested as well.
    if (!mountPoint || !riderPoint || !mount_ || jumpMode_ > 0) {
        jumpMode_ = 0;
        return;
    }
    if (isFightMount_) self->SetPosition(mountPoint->position());
    else self->SetPosition(self->position() - riderPoint->position() + mountPoint->position());
    if (!isFightMount_) {
        Zemble::Animator* rider = actorAnimator_.get();
        Zemble::Animator* steed = mountAnimator_.get();
        if (rider && steed) {
            steed->SetInteger(StatusHash(), rider->GetInteger(StatusHash()));
            steed->SetFloat(SpeedHash(), rider->GetFloat(SpeedHash()));
        }
    }
}

} // namespace Takrel
