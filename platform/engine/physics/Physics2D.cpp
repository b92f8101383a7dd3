/*
 * Steps the flat world and turns changes of overlap into script callbacks. Colliders and bodies
 * enter the lists of one shared world through Register and leave through Unregister. Simulate
 * moves the bodies first, then tests triggers against the registered colliders and compares the
 * pairs found with those kept from the step before: a missing pair gives exits, a new one gives
 * enters. The lists hold raw pointers, so an object has to unregister before it is destroyed.
 */
#include "platform/engine/physics/Physics2D.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody2D.h"

namespace Zemble {

namespace {

struct Pair2D {
    Ref<Collider2D> a, b;
};

struct World2D {
    Vector2 gravity{0.0f, -9.81f};
    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody2D*> bodies;
    std::map<std::pair<int, int>, Pair2D> pairs;
    int generation = -1;
};

// The world is never freed, so an Unregister that runs during static destruction still finds its
// lists. A new engine generation resets gravity and forgets the pairs, but keeps what is
// registered.
World2D& W() {
    static World2D& w = *new World2D;
    if (w.generation != Engine::Generation()) {
        w.generation = Engine::Generation();
        w.gravity = Vector2(0.0f, -9.81f);
        w.pairs.clear();
    }
    return w;
}

} // namespace

Vector2 Physics2D::gravity() { return W().gravity; }
void Physics2D::SetGravity(const Vector2& value) { W().gravity = value; }

void Physics2D::FixedStep() {
    if (Physics::autoSimulation()) Simulate(Time::fixedDeltaTime());
}

void Physics2D::Simulate(float step) {
    World2D& w = W();
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!(step > 0.0f)) return;
    for (Rigidbody2D* b : std::vector<Rigidbody2D*>(w.bodies)) {
        if (b->isKinematic_) continue;
        // Velocity changes before position, so the new velocity already counts in this step: from
        // rest with a step of 0.02 and default gravity, it becomes -0.1962 and the body drops
        // 0.003924.
        b->velocity_ = b->velocity_ + w.gravity * (b->gravityScale_ * step);
        Transform* t = b->transform();
        Vector3 p = t->position();
        t->SetPosition(Vector3(p.x + b->velocity_.x * step, p.y + b->velocity_.y * step, p.z));
    }
    std::map<std::pair<int, int>, Pair2D> now;
    for (Collider2D* c : w.colliders) {
        if (!c->isTrigger()) continue;
        for (Collider2D* o : w.colliders) {
            if (o == c) continue;
            Rigidbody2D* rb = c->attachedRigidbody();
            Rigidbody2D* orb = o->attachedRigidbody();
            // A pair needs a body on one side at least, and two colliders of the same body do not
            // meet.
            if ((!rb && !orb) || (rb && rb == orb)) continue;
            if (!c->Overlaps(*o)) continue;
            int a = c->GetInstanceID(), b = o->GetInstanceID();
            // Two triggers find each other twice in this loop, so their ids are sorted: 7 and 3
            // give (3, 7) both times and the second emplace does nothing.
            auto key = o->isTrigger() ? std::pair<int, int>(std::minmax(a, b)) : std::make_pair(a, b);
            now.emplace(key, Pair2D{Ref<Collider2D>(c), Ref<Collider2D>(o)});
        }
    }
    auto send = [](Collider2D* on, Collider2D* other, bool enter) {
        for (ScriptBehaviour* s : on->gameObject()->GetComponents<ScriptBehaviour>()) {
            if (!s->isActiveAndEnabled()) continue;
            // Caught per script, so one that throws does not keep the others from being called.
            try {
                if (enter) s->OnTriggerEnter2D(other);
                else s->OnTriggerExit2D(other);
            } catch (const std::exception& e) {
                Debug::LogException(e, s);
            }
        }
    };
    auto before = std::move(w.pairs);
    // Stored before any callback runs, so a script that calls Simulate compares against this
    // step's pairs; the loops below walk local maps.
    w.pairs = now;
    for (auto& [key, p] : before) {
        if (now.count(key) || !p.a || !p.b) continue;
        send(p.a.get(), p.b.get(), false);
        // The first send runs scripts that may destroy either collider, so both refs are tested
        // again.
        if (p.a && p.b) send(p.b.get(), p.a.get(), false);
    }
    for (auto& [key, p] : now) {
        if (before.count(key) || !p.a || !p.b) continue;
        send(p.a.get(), p.b.get(), true);
        if (p.a && p.b) send(p.b.get(), p.a.get(), true);
    }
}

void Physics2D::Register(Collider2D* c) {
    if (c->registered_) return;
    c->registered_ = true;
    W().colliders.push_back(c);
    Physics::autoSimulation();  // makes sure the fixed-step hook is in place
}

// No exit is sent here: the next step finds the pairs gone and sends it if both refs still hold.
void Physics2D::Unregister(Collider2D* c) {
    if (!c->registered_) return;
    c->registered_ = false;
    auto& v = W().colliders;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

void Physics2D::Register(Rigidbody2D* b) {
    if (b->registered_) return;
    b->registered_ = true;
    W().bodies.push_back(b);
    Physics::autoSimulation();
}

void Physics2D::Unregister(Rigidbody2D* b) {
    if (!b->registered_) return;
    b->registered_ = false;
    auto& v = W().bodies;
    v.erase(std::remove(v.begin(), v.end(), b), v.end());
}

} // namespace Zemble
