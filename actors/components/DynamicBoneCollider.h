#pragma once
// A sphere or capsule that spring-bone particles are kept out of (or inside).
#include <cstdint>

#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Vector3.h"

namespace Takrel {

class DynamicBoneCollider : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(DynamicBoneCollider, Zemble::ScriptBehaviour)
public:
    enum class Direction : int32_t { X = 0, Y = 1, Z = 2 };
    enum class Bound : int32_t { Outside = 0, Inside = 1 };

    Zemble::Vector3 m_Center;
    float m_Radius = 0.5f;
    float m_Height = 0.0f;
    Direction m_Direction = Direction::X;
    Bound m_Bound = Bound::Outside;

    // Keeps radius and height at 0 or more.
    void OnValidate();
    // Moves a particle of the given radius out of (or back into) the shape.
    void Collide(Zemble::Vector3& particlePosition, float particleRadius) const;
    // Half the distance between the capsule's end centres (0 or less: a sphere).
    float HalfSegment() const { return m_Height * 0.5f - m_Radius; }
};

} // namespace Takrel
