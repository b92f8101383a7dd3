#pragma once
// A volley: several entries, each with its own delay, flying effect and curves, toward one
// target. The hit callback comes when the first entry lands, the complete callback when all
// have landed.
#include <vector>

#include "actors/components/Projectile.h"
#include "actors/components/ProjectileObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"

namespace Takrel {

class ProjectileMulitiply : public Projectile {
    ZEMBLE_COMPONENT(ProjectileMulitiply, Projectile)
public:
    // Serialised.
    std::vector<ProjectileObject> projectileObjects;

    void Play(const Zemble::Vector3& scale, Zemble::Transform* target, int layer, Callback hitCallback,
              Callback completeCallback) override;
    void Update() override;
    bool Busy() const { return static_cast<bool>(completeCallback); }

private:
    Zemble::Ref<Zemble::Transform> target;
    Zemble::Vector3 targetPosition;
    Callback hitCallback;
    Callback completeCallback;
};

} // namespace Takrel
