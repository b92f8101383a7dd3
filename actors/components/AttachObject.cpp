/*
 * Keeps a base pose, taken from the object's own transform in Awake or from a preset, and in
 * LateUpdate combines it with the attached transform's pose. Without an attached transform the
 * object is left where it is.
 */
#include "actors/components/AttachObject.h"

#include "actors/components/TrailRendererController.h"
#include "actors/triggers/RecordFieldCodec.h"
#include "framework/core/GameObjectExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/TrailRenderer.h"
#include "render/ordering/EffectOrderGroup.h"

namespace Takrel::detail {
// Pairs each saved key with its member for the record codec.
struct PresetFields {
    static auto All() {
        using P = AttachObject::PhysiqueConfig;
        return std::make_tuple(Member("Prof", &P::Prof), Member("Position", &P::Position), Member("Rotation", &P::Rotation),
                               Member("Scale", &P::Scale));
    }
};
} // namespace Takrel::detail

template <>
struct Zemble::FieldCodec<Takrel::AttachObject::PhysiqueConfig>
    : Takrel::detail::RecordCodec<Takrel::AttachObject::PhysiqueConfig, Takrel::detail::PresetFields> {};

ZEMBLE_REGISTER_COMPONENT(Takrel::AttachObject, ZEMBLE_FIELD(physiqueConfig))

namespace Takrel {

void AttachObject::Awake() {
    Zemble::Transform* t = transform();
    baseLocalPosition = t->localPosition();
    baseLocalRotation = t->localRotation();
    baseLocalScale = t->localScale();
    if (GetComponentInChildren<Zemble::TrailRenderer>(false))
        GameObjectExtensions::GetOrAddComponent<TrailRendererController>(gameObject());
    EffectOrderGroup::RefreshRenderOrder(gameObject());
}

// The first preset with a matching Prof wins, and with no match the pose stays unchanged. The base
// pose is updated as well, because LateUpdate would otherwise overwrite the preset with the old
// one.
void AttachObject::SetTransform(int prof) {
    for (const auto& preset : physiqueConfig) {
        if (preset.Prof != prof) continue;
        Zemble::Transform* t = transform();
        t->SetLocalPosition(preset.Position);
        t->SetLocalRotation(Zemble::Quaternion::Euler(preset.Rotation));
        t->SetLocalScale(preset.Scale);
        baseLocalPosition = preset.Position;
        baseLocalRotation = t->localRotation();
        baseLocalScale = preset.Scale;
        return;
    }
}

void AttachObject::LateUpdate() {
    if (!attached) return;
    Zemble::Transform* t = transform();
    const Zemble::Quaternion r = attached->rotation();
    // The offset is scaled, then turned, then added: a target at (10, 0, 0) with scale 2 and no
    // rotation puts a base of (1, 0, 0) at (12, 0, 0).
    t->SetPosition(attached->position() + r * Zemble::Vector3::Scale(attached->lossyScale(), baseLocalPosition));
    // With stopRotate the base rotation is used as a world rotation, so the target's turning no
    // longer affects it.
    t->SetRotation(stopRotate ? baseLocalRotation : r * baseLocalRotation);
    t->SetLocalScale(Zemble::Vector3::Scale(attached->localScale(), baseLocalScale));
}

} // namespace Takrel
