/*
 * Flies a list of entries toward one shared target position and reports the first landing and the
 * end of the volley. The complete callback doubles as the busy mark: Play stores it, Update works
 * only while it is set, and clearing it frees the component for another launch. Play therefore
 * needs a non-empty complete callback for its entries to fly. Each entry handles its own motion
 * through Prepare and Step.
 */
#include "actors/components/ProjectileMulitiply.h"

#include "platform/engine/core/ValueCodecs.h"
#include "actors/triggers/RecordFieldCodec.h"
#include "platform/engine/core/Time.h"

namespace Takrel::detail {
struct VolleyEntryFields {
    static auto All() {
        using E = ProjectileObject;
        return std::make_tuple(Member("effectPrefab", &E::effectPrefab), Member("delay", &E::delay), Member("speedBase", &E::speedBase),
                               Member("speedCurve", &E::speedCurve), Member("speedMultiplier", &E::speedMultiplier),
                               Member("moveXCurve", &E::moveXCurve), Member("moveXMultiplier", &E::moveXMultiplier),
                               Member("moveYCurve", &E::moveYCurve), Member("moveYMultiplier", &E::moveYMultiplier), Member("targetOffset", &E::targetOffset),
                               Member("hitEffect", &E::hitEffect));
    }
};
} // namespace Takrel::detail

// Stands before the registration because a template specialisation must be declared before the
// first use that would instantiate it.
template <>
struct Zemble::FieldCodec<Takrel::ProjectileObject> : Takrel::detail::RecordCodec<Takrel::ProjectileObject, Takrel::detail::VolleyEntryFields> {};

ZEMBLE_REGISTER_COMPONENT(Takrel::ProjectileMulitiply, ZEMBLE_FIELD(projectileObjects))

namespace Takrel {

void ProjectileMulitiply::Play(const Zemble::Vector3& scale, Zemble::Transform* aim, int layer, Callback hit, Callback complete) {
    if (completeCallback) {
        // Busy with an earlier volley: this launch flies nothing, so its caller hears both at once.
        if (hit) hit();
        if (complete) complete();
        return;
    }
    target = Zemble::Ref<Zemble::Transform>(aim);
    if (aim) targetPosition = aim->position();
    hitCallback = std::move(hit);
    completeCallback = std::move(complete);
    const Zemble::Vector3 from = transform()->position();
    for (auto& entry : projectileObjects) entry.Prepare(scale, from, layer);
}

void ProjectileMulitiply::Update() {
    if (!completeCallback) return;
    // Once the target is gone the last known position stays, so the remaining entries still have
    // somewhere to land.
    if (target) targetPosition = target->position();
    const float dt = Zemble::Time::deltaTime();
    // With an empty list this stays true: complete comes on the first update, without a hit.
    bool finished = true;
    for (auto& entry : projectileObjects) {
        entry.Step(targetPosition, dt);
        if (entry.Playing()) {
            finished = false;
        } else if (hitCallback) {
            // Emptying the member limits the hit to the first entry found not playing; later
            // landings find nothing to call.
            Callback hit = std::move(hitCallback);
            hitCallback = nullptr;
            hit();
        }
    }
    if (finished) {
        // Released before the call, so a Play from inside the callback starts a new volley instead
        // of being answered as busy.
        Callback complete = std::move(completeCallback);
        completeCallback = nullptr;
        complete();
    }
}

} // namespace Takrel
