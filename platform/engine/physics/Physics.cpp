/*
 * Keeps a Bullet collision world in step with the scene's colliders, answers ray and sphere
 * queries from it, and moves rigid bodies with its own integrator, using Bullet for overlap and
 * sweep tests. Register puts a collider into the world, and SyncTransforms copies changed
 * transforms there for queries and steps to read. Simulate syncs, moves the bodies and pushes them
 * out of contacts, syncs again, then compares the overlapping trigger pairs with the last step's
 * to send enter and exit calls. Frame hooks run the step and smooth the shown positions in
 * between. The shared state sits in one World reached through W().
 */
#include "platform/engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/BoxCollider2D.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/CircleCollider2D.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/ColliderShape.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/render/VolumeShapeQuery.h"

namespace Zemble {

namespace {

// Long rays are cut here for the broad phase only; the exact tests take the real length.
constexpr float kBroadLength = 1e6f;
// Unlike the ray cut above, this one limits the result: a SphereCast with infinite distance finds
// nothing beyond 10000 units.
constexpr float kSweepLength = 1e4f;

// W() puts these defaults back when the engine's generation changes, so a changed setting does not
// carry over into the next one.
struct Settings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    bool autoSyncTransforms = true;
    bool autoSimulation = true;
    float bounceThreshold = 2.0f;
};

// Refs rather than plain pointers, because a pair is kept from one step to the next while its
// colliders can go away. Both ends are tested for null before use.
struct TriggerPair {
    Ref<Collider> trigger;
    Ref<Collider> other;
};

struct World {
    // The collision world is built from the addresses of these three members, so they must stay
    // declared before it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    Settings settings;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    unsigned long long epoch = ~0ull;
    // Starts true so that the first SyncTransforms cannot take its early return.
    bool shapesDirty = true;
    std::map<std::pair<int, int>, TriggerPair> triggerPairs;
    int generation = -1;
};

void FixedStepHook();
void InterpolateHook();

// Creates the world on first use. On a new engine generation it also resets the settings, forgets
// the trigger pairs and adds the frame hooks again. The collider and body lists are kept, since
// their entries leave through Unregister.
World& W() {
    static World& w = *new World;  // outlives colliders left at exit
    if (w.generation != Engine::Generation()) {
        w.generation = Engine::Generation();
        w.settings = Settings();
        w.triggerPairs.clear();
        Engine::AddFrameHook(FramePhase::FixedStep, FixedStepHook);
        Engine::AddFrameHook(FramePhase::BeforeUpdate, InterpolateHook);
    }
    return w;
}

// Compared exactly, because the question is whether a value was written since, not whether two
// values are close.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Rebuild sets the user pointer before it adds an object to the world, so whatever Bullet reports
// leads back to its collider.
Collider* ColliderOf(const btCollisionObject* object) {
    return static_cast<Collider*>(object->getUserPointer());
}

bool HitTriggers(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal) return W().settings.queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}

// The range check comes before the shift, which is undefined for a negative layer or one above 31.
// With DefaultRaycastLayers bit 2 is clear, so a collider on layer 2 is passed over.
bool Passes(const Collider* c, int layerMask, bool hitTriggers) {
    if (!c) return false;
    if (c->isTrigger() && !hitTriggers) return false;
    int layer = c->gameObject()->layer();
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) & (1u << layer)) != 0;
}

// A collider without a material gets the class defaults: friction 0.6 and no bounce.
const PhysicMaterial& MaterialOf(const Collider* c) {
    static const PhysicMaterial& fallback = *new PhysicMaterial;
    const PhysicMaterial* m = c->sharedMaterial();
    return m ? *m : fallback;
}

// Adapts Bullet's proxy callback to a plain function. It keeps a reference, so the function must
// outlive the ray test. The ray is not shortened on a hit, so candidates come in no order of
// distance.
template <class Fn>
struct RayCandidates : btBroadphaseRayCallback {
    Fn& fn;
    explicit RayCandidates(Fn& f) : fn(f) {}
    bool process(const btBroadphaseProxy* proxy) override {
        fn(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Calls fn(collider) for every collider whose box the ray crosses.
template <class Fn>
void ForCandidates(const Ray& ray, float maxDistance, Fn&& fn) {
    World& w = W();
    // An infinite length would make the end point infinite, or NaN on an axis where the direction
    // is 0.
    float length = std::min(maxDistance, kBroadLength);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.GetPoint(length));
    auto visit = [&](const btCollisionObject* object) {
        if (Collider* c = ColliderOf(object)) fn(c);
    };
    RayCandidates<decltype(visit)> callback(visit);
    btVector3 d = to - from;
    // A zero component cannot be inverted, so a huge value stands in. The sign tells the box test
    // which corner comes first on that axis. A segment of 10 units along -x gives -0.1 and sign 1
    // on x, the huge value and sign 0 on y and z.
    for (int i = 0; i < 3; ++i) {
        callback.m_rayDirectionInverse[i] = d[i] == 0 ? BT_LARGE_FLOAT : 1 / d[i];
        callback.m_signs[i] = callback.m_rayDirectionInverse[i] < 0 ? 1 : 0;
    }
    // The inverse is of the whole segment, so the segment spans ray parameters 0..1.
    callback.m_lambda_max = 1;
    // Asks the broad phase alone, which knows just the boxes; the callers follow with the
    // collider's exact test.
    w.broadphase.rayTest(from, to, callback);
}

// Refuses bad input before paying for a sync. NaN needs its own test, as it would slip past the
// comparison with 0; infinity is a valid distance.
bool QueryReady(const Ray& ray, float maxDistance) {
    if (!Finite(ray.origin) || !Finite(ray.direction) || std::isnan(maxDistance) || maxDistance < 0) return false;
    if (Physics::autoSyncTransforms()) Physics::SyncTransforms();
    return true;
}

// ---- the step -------------------------------------------------------------------------

struct ContactCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    std::vector<std::pair<const btCollisionObject*, std::pair<btVector3, float>>>* out;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int, const btCollisionObjectWrapper* b, int,
                             int) override {
        // Bullet may hand over the tested object as either side, so the normal is turned round
        // when it arrives as B.
        bool selfIsA = a->getCollisionObject() == self;
        const btCollisionObject* other = selfIsA ? b->getCollisionObject() : a->getCollisionObject();
        // Points from the other object towards this one.
        btVector3 n = selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        out->push_back({other, {n, cp.getDistance()}});
        return 0;
    }
};

// Empties the list first, so a caller can reuse one vector for many colliders. The same other
// object may appear several times, once for each contact point.
void Contacts(ColliderShape& shape, std::vector<std::pair<const btCollisionObject*, std::pair<btVector3, float>>>& out) {
    out.clear();
    ContactCollector cb;
    cb.self = &shape.object;
    cb.out = &out;
    W().world.contactTest(&shape.object, cb);
}

} // namespace

// The step's work on the colliders' and bodies' own state (they name it as a friend).
struct PhysicsInternals {
    static void Place(Collider* c);
    static void SyncOne(Collider* c);
    static void Rebuild(Collider* c);
    static bool Test(const Collider* c, const Ray& ray, float maxDistance, RaycastHit& hit);
    static void StepBody(World& w, Rigidbody* b, float dt);
    static void Interpolate();
    static void Triggers(World& w);
};

// Moves one body by dt, then pushes a non-kinematic one out of what it overlaps and corrects its
// velocity. Only colliders without a body or with a kinematic one push back; two dynamic bodies do
// not affect each other here.
void PhysicsInternals::StepBody(World& w, Rigidbody* b, float dt) {
    Transform* t = b->transform();
    // With interpolation on, the transform shows a smoothed position. If that is still exactly
    // what was written, the step resumes from stepPosition_, so the smoothing does not feed back
    // into the motion.
    Vector3 pos = t->position();
    // The body's own position, unless something moved the transform since the last step.
    if (b->hasPose_ && Same(pos, b->writtenPosition_)) pos = b->stepPosition_;
    b->previousPosition_ = pos;
    Vector3 newPos = pos;
    Vector3 v = b->velocity_;
    int frozen = b->constraints_;
    // Puts the frozen world axes back to their old values. It serves velocities, with zero as the
    // old value, as well as positions.
    auto keepFrozen = [&](Vector3& p, const Vector3& old) {
        if (frozen & FreezePositionX) p.x = old.x;
        if (frozen & FreezePositionY) p.y = old.y;
        if (frozen & FreezePositionZ) p.z = old.z;
    };
    // A kinematic body goes straight to its move target, whatever its constraints, and drops the
    // forces gathered since the last step so they cannot act later.
    if (b->isKinematic_) {
        if (b->movePending_) newPos = b->moveTarget_;
        b->movePending_ = false;
        b->forceAccel_ = b->velocityChange_ = Vector3::zero;
    } else {
        // The velocity change counts in full, while gravity and acceleration are scaled by dt. The
        // position then uses the new velocity: from rest, with gravity -9.81 and dt 0.02, v
        // becomes -0.1962 and the body drops 0.003924.
        v += b->velocityChange_;
        if (b->useGravity_) v += w.settings.gravity * dt;
        v += b->forceAccel_ * dt;
        b->forceAccel_ = b->velocityChange_ = Vector3::zero;
        // Dividing keeps the direction of v however strong the drag is: drag 50 at dt 0.02 gives 1
        // / 2 and halves the speed, where a factor of 1 - drag * dt would stop the body.
        v = v * (1.0f / (1.0f + b->drag_ * dt));
        keepFrozen(v, Vector3::zero);
        // A pending move replaces the distance from velocity for this step; the velocity itself is
        // kept.
        newPos = b->movePending_ ? b->moveTarget_ : pos + v * dt;
        b->movePending_ = false;
        keepFrozen(newPos, pos);
    }
    // Stops a NaN or infinity before it reaches the transform and the stored state, from where it
    // would spoil the following steps.
    if (!Finite(newPos) || !Finite(v)) {
        Debug::LogError("Rigidbody: the step gave a position or velocity that is not a number; the body stays", b);
        newPos = pos;
        v = Vector3::zero;
    }
    // Written before the contact search, because the body's colliders, those on children included,
    // take their poses from their transforms.
    t->SetPosition(newPos);

    if (!b->isKinematic_) {
        // The body's colliders: its own object's and its children's that have no nearer body.
        std::vector<Collider*> own;
        for (Collider* c : b->gameObject()->GetComponentsInChildren<Collider>())
            if (c->registered_ && !c->isTrigger() && c->attachedRigidbody() == b) own.push_back(c);
        std::vector<std::pair<const btCollisionObject*, std::pair<btVector3, float>>> contacts;
        // Each round resolves just the deepest contact and tests again, since one push can clear
        // other overlaps or cause new ones. What is left after 8 rounds waits for the next step.
        for (int iteration = 0; iteration < 8 && !own.empty(); ++iteration) {
            // The previous round may have moved the body, so the collider poses are refreshed here
            // without a full sync. Scale is left as last synced.
            for (Collider* c : own) {
                c->pose_.position = c->transform()->position();
                c->pose_.rotation = c->transform()->rotation();
                Place(c);
            }
            // Overlaps no deeper than 0.00001 are ignored, so a body resting on a surface ends the
            // loop.
            float deepest = -1e-5f;
            Vector3 normal;
            const Collider* mine = nullptr;
            const Collider* theirs = nullptr;
            for (Collider* c : own) {
                if (!c->shape_) continue;
                Contacts(*c->shape_, contacts);
                for (auto& [object, contact] : contacts) {
                    Collider* other = ColliderOf(object);
                    if (!other || other->isTrigger()) continue;
                    Rigidbody* ob = other->attachedRigidbody();
                    // Skips the body's own parts and other dynamic bodies.
                    if (ob == b || (ob && !ob->isKinematic())) continue;
                    if (contact.second < deepest) {
                        deepest = contact.second;
                        normal = FromBt(contact.first).normalized();
                        mine = c;
                        theirs = other;
                    }
                }
            }
            if (!mine) break;
            // The normal points towards this body and the distance is negative, so a depth of -0.1
            // on a floor pushes up by 0.1.
            Vector3 push = normal * -deepest;
            Vector3 moved = newPos + push;
            // The push cannot shift a frozen axis, even if some overlap remains.
            keepFrozen(moved, newPos);
            newPos = moved;
            t->SetPosition(newPos);
            float vn = Vector3::Dot(v, normal);
            // Only a body still moving into the surface has its velocity changed; one already
            // leaving keeps it.
            if (vn < 0.0f) {
                const PhysicMaterial& ma = MaterialOf(mine);
                const PhysicMaterial& mb = MaterialOf(theirs);
                float e = PhysicMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
                // Lets a resting body settle: with the default settings gravity adds about 0.2 per
                // step of 0.02, far below the threshold of 2.
                if (-vn < w.settings.bounceThreshold) e = 0.0f;
                float muS = PhysicMaterial::Combine(ma.staticFriction, ma.frictionCombine, mb.staticFriction, mb.frictionCombine);
                float muD = PhysicMaterial::Combine(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction, mb.frictionCombine);
                // Splits off the sliding part of the velocity. Friction is limited by the speed
                // lost along the normal: falling at 5 with both coefficients 0.6 gives a limit of
                // 3, so sliding at 2 stops and sliding at 4 slows to 1.
                Vector3 vt = v - normal * vn;
                float normalChange = -vn;
                float vtLen = vt.magnitude();
                if (vtLen <= muS * normalChange) vt = Vector3::zero;
                else if (vtLen > 0.0f) vt = vt * (std::max(vtLen - muD * normalChange, 0.0f) / vtLen);
                // Since vn is negative, this sends the body back out: vn -5 with e 0.5 leaves at
                // 2.5, and e 0 leaves no speed along the normal.
                v = vt + normal * (-e * vn);
                // The bounce can put speed on a frozen axis, so the constraints are applied once
                // more.
                keepFrozen(v, Vector3::zero);
            }
        }
    }
    b->velocity_ = v;
    b->stepPosition_ = newPos;
    // Interpolate and the next step compare the transform with this value to notice a move from
    // outside.
    b->writtenPosition_ = newPos;
    b->hasPose_ = true;
}

namespace {

// Calls fn on the active scripts beside the collider. A std::exception from one is logged, so the
// remaining scripts still get their call.
template <class Fn>
void ToScripts(Collider* on, Fn&& fn) {
    GameObject* go = on->gameObject();
    if (!go) return;
    for (ScriptBehaviour* s : go->GetComponents<ScriptBehaviour>()) {
        if (!s->isActiveAndEnabled()) continue;
        try {
            fn(s);
        } catch (const std::exception& e) {
            Debug::LogException(e, s);
        }
    }
}

// The autoSimulation setting governs the 3D step alone; the 2D step is called either way.
void FixedStepHook() {
    if (Physics::autoSimulation()) Physics::Simulate(Time::fixedDeltaTime());
    Physics2D::FixedStep();
}

void InterpolateHook() { PhysicsInternals::Interpolate(); }

} // namespace

// Shows bodies between two steps without touching stepPosition_. With a fixed step of 0.02 and
// 0.005 passed since the last one, alpha is 0.25: Interpolate shows a quarter of the way from the
// previous position to the step's, and the other mode runs 0.005 seconds ahead along the velocity.
void PhysicsInternals::Interpolate() {
    World& w = W();
    float fixedDt = Time::fixedDeltaTime();
    float alpha = std::clamp(static_cast<float>((Time::timeAsDouble() - Time::fixedTimeAsDouble()) / fixedDt), 0.0f, 1.0f);
    for (Rigidbody* b : w.bodies) {
        if (!b->hasPose_ || b->interpolation_ == RigidbodyInterpolation::None) continue;
        Transform* t = b->transform();
        if (!Same(t->position(), b->writtenPosition_)) continue;  // moved by hand: leave it
        Vector3 shown = b->interpolation_ == RigidbodyInterpolation::Interpolate
                            ? Vector3::LerpUnclamped(b->previousPosition_, b->stepPosition_, alpha)
                            : b->stepPosition_ + b->velocity_ * (alpha * fixedDt);
        t->SetPosition(shown);
        // Recorded so that the next comparison recognises this write as its own and not as a move
        // by hand.
        b->writtenPosition_ = shown;
    }
}


// Puts the collider's pose, with the shape's local turn and offset applied, into its Bullet
// object. Scale plays no part here, which is why a new scale goes through Rebuild.
void PhysicsInternals::Place(Collider* c) {
    ColliderShape* shape = c->shape_.get();
    if (!shape) return;
    const Collider::Pose& p = c->pose_;
    btTransform tr(ToBt(p.rotation * shape->localRotation), ToBt(p.position + p.rotation * shape->localOffset));
    shape->object.setWorldTransform(tr);
    // During Rebuild the object is not in the world yet and has no box to update.
    if (shape->object.getBroadphaseHandle()) W().world.updateSingleAabb(&shape->object);
}

// Replaces the Bullet shape. The old object must leave the world before the assignment destroys
// it, or the world would keep a dangling pointer.
void PhysicsInternals::Rebuild(Collider* c) {
    World& w = W();
    if (c->shape_ && c->shape_->object.getBroadphaseHandle()) w.world.removeCollisionObject(&c->shape_->object);
    c->shape_ = c->BuildShape();
    c->shapeDirty_ = false;
    // Without a usable shape the collider stays out of the world, and rays and triggers skip it.
    // SyncOne tries again on each later visit.
    if (!c->shape_ || !c->shape_->shape) {
        c->shape_.reset();
        return;
    }
    c->shape_->object.setCollisionShape(c->shape_->shape.get());
    c->shape_->object.setUserPointer(c);
    Place(c);
    w.world.addCollisionObject(&c->shape_->object);
}

// Brings one collider up to date at the least cost: nothing if unchanged, Place after a move or
// turn, Rebuild after a change of scale or shape.
void PhysicsInternals::SyncOne(Collider* c) {
    Transform* t = c->transform();
    Collider::Pose p{t->position(), t->rotation(), t->lossyScale()};
    if (!Finite(p.position) || !Finite(p.scale) || !std::isfinite(p.rotation.x) || !std::isfinite(p.rotation.y) ||
        !std::isfinite(p.rotation.z) || !std::isfinite(p.rotation.w)) {
        Debug::LogError("Collider: a pose that is not a number was refused; the collider keeps its last one", c);
        return;
    }
    bool scaled = !Same(p.scale, c->pose_.scale);
    bool moved = scaled || !Same(p.position, c->pose_.position) || !Same(p.rotation, c->pose_.rotation);
    if (!moved && !c->shapeDirty_ && c->shape_) return;
    // Stored first, because Place reads it, also when called from Rebuild.
    c->pose_ = p;
    if (scaled || c->shapeDirty_ || !c->shape_) Rebuild(c);
    else Place(c);
}

// The collider's own RayAtPose decides the hit; this adds whom it belongs to.
bool PhysicsInternals::Test(const Collider* c, const Ray& ray, float maxDistance, RaycastHit& hit) {
    if (!c->shape_ || !c->RayAtPose(ray, maxDistance, hit)) return false;
    hit.collider = const_cast<Collider*>(c);
    hit.transform = c->transform();
    hit.rigidbody = c->attachedRigidbody();
    return true;
}

// Collects the pairs that overlap now and compares them with the last step's: pairs that are gone
// get exits first, then new ones get enters. A pair counts only if at least one side has a body.
void PhysicsInternals::Triggers(World& w) {
    std::map<std::pair<int, int>, TriggerPair> now;
    std::vector<std::pair<const btCollisionObject*, std::pair<btVector3, float>>> contacts;
    for (Collider* c : w.colliders) {
        if (!c->isTrigger() || !c->shape_) continue;
        Contacts(*c->shape_, contacts);
        for (auto& [object, contact] : contacts) {
            Collider* other = ColliderOf(object);
            if (!other || other == c || contact.second > 0.0f) continue;
            Rigidbody* rb = c->attachedRigidbody();
            Rigidbody* orb = other->attachedRigidbody();
            if (!rb && !orb) continue;
            if (rb && rb == orb) continue;  // parts of one body
            int a = c->GetInstanceID(), b = other->GetInstanceID();
            // Two triggers meeting are one pair.
            std::pair<int, int> key = other->isTrigger() ? std::pair<int, int>(std::minmax(a, b)) : std::make_pair(a, b);
            // Two triggers find each other from both sides: ids 7 and 3 give the key (3, 7) each
            // time, and the second find is dropped, as are further contact points of one pair.
            if (!now.count(key)) now.emplace(key, TriggerPair{Ref<Collider>(c), Ref<Collider>(other)});
        }
    }
    // The new set is stored before any script runs, and the loops walk local maps. A script may
    // disable a collider, and Unregister then erases from w.triggerPairs without disturbing these
    // loops.
    auto before = std::move(w.triggerPairs);
    w.triggerPairs = now;
    for (auto& [key, pair] : before) {
        if (now.count(key)) continue;
        Collider* a = pair.trigger.get();
        Collider* b = pair.other.get();
        if (!a || !b) continue;
        ToScripts(a, [&](ScriptBehaviour* s) { s->OnTriggerExit(b); });
        ToScripts(b, [&](ScriptBehaviour* s) { s->OnTriggerExit(a); });
    }
    for (auto& [key, pair] : now) {
        if (before.count(key)) continue;
        Collider* a = pair.trigger.get();
        Collider* b = pair.other.get();
        if (!a || !b) continue;
        ToScripts(a, [&](ScriptBehaviour* s) { s->OnTriggerEnter(b); });
        // The first call may have destroyed either collider, so both refs are read again.
        if (Collider* b2 = pair.other.get(); b2 && pair.trigger) ToScripts(b2, [&](ScriptBehaviour* s) { s->OnTriggerEnter(a); });
    }
}

// ---- settings -------------------------------------------------------------------------

Vector3 Physics::gravity() { return W().settings.gravity; }
void Physics::SetGravity(const Vector3& value) {
    if (!Finite(value)) {
        Debug::LogError("Physics: a gravity that is not a number was refused");
        return;
    }
    W().settings.gravity = value;
}
bool Physics::queriesHitTriggers() { return W().settings.queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { W().settings.queriesHitTriggers = value; }
bool Physics::autoSyncTransforms() { return W().settings.autoSyncTransforms; }
void Physics::SetAutoSyncTransforms(bool value) { W().settings.autoSyncTransforms = value; }
bool Physics::autoSimulation() { return W().settings.autoSimulation; }
void Physics::SetAutoSimulation(bool value) { W().settings.autoSimulation = value; }
float Physics::bounceThreshold() { return W().settings.bounceThreshold; }
// A negative value becomes 0, which lets even the slowest impact bounce.
void Physics::SetBounceThreshold(float value) { W().settings.bounceThreshold = std::max(value, 0.0f); }

// ---- bookkeeping ----------------------------------------------------------------------

namespace {
// Local volumes' shapes, answered for the render module (which cannot include physics).
float DistanceToColliders(const GameObject& object, const Vector3& point) {
    // A negative value means no enabled collider was found; real distances start at 0.
    float best = -1.0f;
    for (Collider* c : object.GetComponents<Collider>()) {
        if (!c->isActiveAndEnabled()) continue;
        float d = Vector3::Distance(c->ClosestPoint(point), point);
        if (best < 0.0f || d < best) best = d;
    }
    return best;
}
} // namespace

// Puts the collider into the world at once, so even with autoSyncTransforms off it can be hit
// where it stands now. Registering twice changes nothing.
void Physics::Register(Collider* c) {
    VolumeShapeQuery::Set(&DistanceToColliders);
    World& w = W();
    if (c->registered_) return;
    c->registered_ = true;
    w.colliders.push_back(c);
    c->shapeDirty_ = true;
    Transform* t = c->transform();
    c->pose_ = Collider::Pose{t->position(), t->rotation(), t->lossyScale()};
    PhysicsInternals::Rebuild(c);
}

void Physics::Unregister(Collider* c) {
    World& w = W();
    if (!c->registered_) return;
    c->registered_ = false;
    // Taken out of the world before the reset below frees the object.
    if (c->shape_ && c->shape_->object.getBroadphaseHandle()) w.world.removeCollisionObject(&c->shape_->object);
    c->shape_.reset();
    w.colliders.erase(std::remove(w.colliders.begin(), w.colliders.end(), c), w.colliders.end());
    // A trigger pair that loses a collider ends with an exit for the other side.
    int id = c->GetInstanceID();
    for (auto it = w.triggerPairs.begin(); it != w.triggerPairs.end();) {
        if (it->first.first != id && it->first.second != id) {
            ++it;
            continue;
        }
        // Copied because the erase destroys the map's own entry.
        TriggerPair pair = it->second;
        it = w.triggerPairs.erase(it);
        Collider* a = pair.trigger.get();
        Collider* b = pair.other.get();
        if (!a || !b) continue;
        Collider* stays = a == c ? b : a;
        ToScripts(stays, [&](ScriptBehaviour* s) { s->OnTriggerExit(c); });
    }
}

void Physics::Register(Rigidbody* b) {
    World& w = W();
    if (b->registered_) return;
    b->registered_ = true;
    // A body enabled again starts from its transform, not from the position of its last step.
    b->hasPose_ = false;
    w.bodies.push_back(b);
}

void Physics::Unregister(Rigidbody* b) {
    World& w = W();
    if (!b->registered_) return;
    b->registered_ = false;
    w.bodies.erase(std::remove(w.bodies.begin(), w.bodies.end(), b), w.bodies.end());
}

void Physics::RegisterComponentTypes() {
    EnsureRegistered<BoxCollider>();
    EnsureRegistered<SphereCollider>();
    EnsureRegistered<CapsuleCollider>();
    EnsureRegistered<MeshCollider>();
    EnsureRegistered<Rigidbody>();
    EnsureRegistered<BoxCollider2D>();
    EnsureRegistered<CircleCollider2D>();
    EnsureRegistered<Rigidbody2D>();
}

// Only tells SyncTransforms to look; each collider's shapeDirty_ decides whether it is rebuilt.
void Physics::MarkShapeChanged() { W().shapesDirty = true; }

void Physics::SyncTransforms() {
    World& w = W();
    // The epoch is one counter for all transforms, so when it changes the loop visits the whole
    // list and SyncOne drops the colliders that stayed put.
    if (w.epoch == Transform::PlacementEpoch() && !w.shapesDirty) return;
    w.shapesDirty = false;
    for (Collider* c : w.colliders) PhysicsInternals::SyncOne(c);
    w.epoch = Transform::PlacementEpoch();
}

void Physics::Simulate(float step) {
    World& w = W();
    // Written as a negation so that NaN is refused too.
    if (!(step > 0.0f) || !std::isfinite(step)) {
        Debug::LogError("Physics::Simulate: the step must be a number above 0");
        return;
    }
    SyncTransforms();
    // A copy, so that bodies joining or leaving during the loop cannot invalidate it.
    auto bodies = w.bodies;
    for (Rigidbody* b : bodies) {
        if (!b->registered_) continue;  // a callback took it away
        PhysicsInternals::StepBody(w, b, step);
    }
    // The bodies have moved, and the trigger test must see their final places.
    SyncTransforms();
    PhysicsInternals::Triggers(w);
}

// ---- queries --------------------------------------------------------------------------

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    if (!QueryReady(ray, maxDistance)) return false;
    bool hitTriggers = HitTriggers(triggers);
    bool found = false;
    // Shrinks with each hit, so later colliders are searched only up to it. After hits at 8 and
    // then 5, the rest are tested to 5. Without a hit the caller's hit is left unchanged.
    float best = maxDistance;
    ForCandidates(ray, maxDistance, [&](Collider* c) {
        if (!Passes(c, layerMask, hitTriggers)) return;
        RaycastHit h;
        if (PhysicsInternals::Test(c, ray, best, h) && (!found || h.distance < best)) {
            hit = h;
            best = h.distance;
            found = true;
        }
    });
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

// Gives at most one hit per collider. The order among equal distances is not fixed.
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (!QueryReady(ray, maxDistance)) return hits;
    bool hitTriggers = HitTriggers(triggers);
    ForCandidates(ray, maxDistance, [&](Collider* c) {
        if (!Passes(c, layerMask, hitTriggers)) return;
        RaycastHit h;
        if (PhysicsInternals::Test(c, ray, maxDistance, h)) hits.push_back(h);
    });
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    // An empty span must leave here, since the full check below would index before its start.
    if (results.empty() || !QueryReady(ray, maxDistance)) return 0;
    bool hitTriggers = HitTriggers(triggers);
    std::size_t count = 0;
    ForCandidates(ray, maxDistance, [&](Collider* c) {
        if (!Passes(c, layerMask, hitTriggers)) return;
        // When full, only a hit nearer than the farthest kept gets in.
        float limit = count == results.size() ? results[count - 1].distance : maxDistance;
        RaycastHit h;
        if (!PhysicsInternals::Test(c, ray, limit, h)) return;
        if (count == results.size() && !(h.distance < results[count - 1].distance)) return;
        // Inserts in sorted order. If full with distances 3 and 7, a hit at 5 takes the last slot,
        // 7 drops out, and 3 and 5 remain.
        std::size_t i = count < results.size() ? count++ : count - 1;
        while (i > 0 && results[i - 1].distance > h.distance) {
            results[i] = results[i - 1];
            --i;
        }
        results[i] = h;
    });
    return static_cast<int>(count);
}

namespace {

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    int layerMask;
    bool hitTriggers;
    const btCollisionObject* hitObject = nullptr;
    btVector3 normal, point;
    float fraction = 1.0f;
    // Applies the layer and trigger rules before the sweep test, in place of Bullet's own filter
    // groups. It also refuses objects without a collider.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return Passes(ColliderOf(object), layerMask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A collider the sphere starts in is not hit.
        if (r.m_hitFraction <= 1e-6f) return m_closestHitFraction;
        if (r.m_hitFraction >= fraction) return m_closestHitFraction;
        fraction = r.m_hitFraction;
        // Bullet reads this limit too, and can skip what lies farther than the nearest hit so far.
        m_closestHitFraction = r.m_hitFraction;
        hitObject = r.m_hitCollisionObject;
        // The normal may come in the hit object's own space and is then turned into world space.
        normal = normalInWorldSpace ? r.m_hitNormalLocal : hitObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        point = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

} // namespace

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    if (!QueryReady(ray, maxDistance) || !(radius > 0.0f) || !std::isfinite(radius)) return false;
    float length = std::min(maxDistance, kSweepLength);
    // A sweep needs some length, so a distance of 0 finds nothing.
    if (length <= 0.0f) return false;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(ray.origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(ray.GetPoint(length)));
    SweepCallback cb;
    cb.layerMask = layerMask;
    cb.hitTriggers = HitTriggers(triggers);
    W().world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hitObject) return false;
    // Not null, since the filter let only objects with a collider through.
    Collider* c = ColliderOf(cb.hitObject);
    hit = RaycastHit{};
    hit.collider = c;
    // The distance the sphere's centre travels: a fraction of 0.25 on a sweep of 40 gives 10.
    hit.distance = cb.fraction * length;
    hit.normal = FromBt(cb.normal).normalized();
    hit.point = FromBt(cb.point);
    hit.transform = c->transform();
    hit.rigidbody = c->attachedRigidbody();
    return true;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    return SphereCast(Ray(origin, direction), radius, hit, maxDistance, layerMask, triggers);
}

} // namespace Zemble
