/*
 * Routes a simple tap from the touch driver to one receiver. Awake subscribes and makes this the
 * current instance, and OnDestroy undoes both. Tap drops reserved positions, casts a ray from the
 * camera against the clickable layer, and tries the walkable layer only when no owned clickable
 * was hit. The hit buffers are static, so all instances share them.
 */
#include "ui/ClickManager.h"

#include "ui/IClickTarget.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Camera.h"
#include "platform/gestures/TouchDriver.h"
#include "platform/ui/RectTransform.h"
#include "framework/core/GameLayers.h"

using Fingertip::Touch::TouchDriver;

std::array<Zemble::RaycastHit, ClickManager::kMaxHits> ClickManager::clickableHits;
std::array<Zemble::RaycastHit, ClickManager::kMaxHits> ClickManager::groundHits;

namespace {

Zemble::Ref<ClickManager>& Current() {
    static Zemble::Ref<ClickManager> current;
    return current;
}

// Add and Remove each build their own handler, so both must come from the same object and method
// for the removal to match.
TouchDriver::GestureEvent::Handler TapHandler(ClickManager* self) {
    return TouchDriver::GestureEvent::Handler::FromMember(self, &ClickManager::OnTap);
}

Takrel::IClickTarget* ClickableOf(const Zemble::RaycastHit& hit) {
    if (!hit.collider) return nullptr;
    auto* target = hit.collider->gameObject()->GetComponent<Takrel::IClickTarget>();
    return target && target->HasClickOwner() ? target : nullptr;
}

} // namespace

ClickManager* ClickManager::Instance() { return Current().get(); }

void ClickManager::Awake() {
    Current() = this;
    sceneCamera_ = GetComponent<Zemble::Camera>();
    TouchDriver::OnSimpleTap().Add(TapHandler(this));
    subscribed_ = true;
}

void ClickManager::OnDestroy() {
    if (subscribed_) TouchDriver::OnSimpleTap().Remove(TapHandler(this));
    subscribed_ = false;
    // A newer instance may have taken over in its Awake; it must stay current when an older one is
    // destroyed.
    if (Current().get() == this) Current() = nullptr;
}

// Returns a copy of the combined delegate, with the new listener included.
ClickManager::ClickGroundDelegate ClickManager::ListenClickGround(const ClickGroundDelegate& listener) {
    onClickGround_ += listener;
    return onClickGround_;
}

void ClickManager::UnlistenClickGround(const ClickGroundDelegate& listener) { onClickGround_ -= listener; }

void ClickManager::SetResearveArea(Zemble::RectTransform* rt) {
    if (!rt) return;
    Zemble::Vector2 lo = rt->offsetMin(), hi = rt->offsetMax();
    reservedArea_ = Zemble::Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

void ClickManager::OnTap(Fingertip::Touch::Gesture* gesture) { Tap(gesture->position); }

void ClickManager::Tap(Zemble::Vector2 screen) {
    Zemble::Camera* camera = sceneCamera_.get();
    if (!camera || reservedArea_.Contains(screen)) return;
    Zemble::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});

    // A project without the layer has an empty mask: nothing of it can be hit.
    const int clickableMask = static_cast<int>(GameLayers::MaskOf(GameLayers::Clickable()));
    // At most kMaxHits hits are written, and only the first n entries belong to this tap; later
    // ones may be left from earlier taps.
    int n = clickableMask ? Zemble::Physics::RaycastNonAlloc(ray, clickableHits, Zemble::Physics::kInfinity, clickableMask) : 0;
    // Nearest clickable wins; a nearer collider without an owner does not block it.
    const Zemble::RaycastHit* best = nullptr;
    // The hits are not taken to be sorted, so all are compared: with distances 8, 3 (no owner) and
    // 5, the one at 5 wins.
    for (int i = 0; i < n; ++i)
        if (ClickableOf(clickableHits[i]) && (!best || clickableHits[i].distance < best->distance)) best = &clickableHits[i];
    if (best) {
        ClickableOf(*best)->TriggerOwnerClick();
        return;
    }

    const int walkableMask = static_cast<int>(GameLayers::MaskOf(GameLayers::Walkable()));
    n = walkableMask ? Zemble::Physics::RaycastNonAlloc(ray, groundHits, Zemble::Physics::kInfinity, walkableMask) : 0;
    if (n <= 0 || !onClickGround_) return;
    const Zemble::RaycastHit* nearest = &groundHits[0];
    for (int i = 1; i < n; ++i)
        if (groundHits[i].distance < nearest->distance) nearest = &groundHits[i];
    // Copied out of the shared buffer, because a listener that causes another tap would overwrite
    // the entry.
    Zemble::RaycastHit hit = *nearest;
    // Calling a copy lets listeners add or remove themselves during the call without changing the
    // delegate being run.
    ClickGroundDelegate listeners = onClickGround_;
    listeners(hit);
}

ZEMBLE_REGISTER_COMPONENT(ClickManager)
