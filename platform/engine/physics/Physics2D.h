#pragma once
// Physics2D: the flat world's step (run in the engine's fixed step with the 3D one): bodies
// move, then OnTriggerEnter2D / OnTriggerExit2D go to both objects' scripts when a flat
// trigger starts or stops overlapping a flat collider and one of the two has a flat body.
#include "platform/engine/math/Vector2.h"

namespace Zemble {

class Collider2D;
class Rigidbody2D;

class Physics2D {
public:
    static Vector2 gravity();
    static void SetGravity(const Vector2& value);
    // One step of `step` seconds.
    static void Simulate(float step);

    // Engine use.
    static void FixedStep();
    static void Register(Collider2D* collider);
    static void Unregister(Collider2D* collider);
    static void Register(Rigidbody2D* body);
    static void Unregister(Rigidbody2D* body);
};

} // namespace Zemble
