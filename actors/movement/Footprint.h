#pragma once
// One kind of footprint: its material (which also keys the shared mesh), texture corners,
// size, life time and lift above the ground.
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"

namespace Takrel {

class Footprint : public Zemble::ScriptableObject {
public:
    static Footprint* New() { return Zemble::Object::Create<Footprint>(); }

    Zemble::Ref<Zemble::Material> material;
    Zemble::Vector2 uv1{0.0f, 0.0f};
    Zemble::Vector2 uv2{1.0f, 0.0f};
    Zemble::Vector2 uv3{0.0f, 1.0f};
    Zemble::Vector2 uv4{1.0f, 1.0f};
    Zemble::Vector2 size{0.15f, 0.5f};
    float duration = 5.0f;
    float fadeout = 1.0f;
    float groundOffset = 0.02f;

    Zemble::Material* Material() const { return material.get(); }
    const Zemble::Vector2& UV1() const { return uv1; }
    const Zemble::Vector2& UV2() const { return uv2; }
    const Zemble::Vector2& UV3() const { return uv3; }
    const Zemble::Vector2& UV4() const { return uv4; }
    const Zemble::Vector2& Size() const { return size; }
    float Duration() const { return duration; }
    float Fadeout() const { return fadeout; }
    float GroundOffset() const { return groundOffset; }
};

} // namespace Takrel
