/*
 * Registers this area with the camera's vertical fog while colliders are inside its trigger. Start
 * finds the fog, the enter and exit callbacks keep a count of colliders, and the node returned on
 * the first entry is kept as the handle for the later removal.
 */
#include "render/environment/sky/AreaAtmosphere.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "framework/core/GameLayers.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::AreaAtmosphere, ZEMBLE_FIELD(verticalFog),
                          ZEMBLE_FIELD_NAMED("vfogColor", vfogColor_), ZEMBLE_FIELD_NAMED("vfogDensity", vfogDensity_),
                          ZEMBLE_FIELD_NAMED("vfogStartHeight", vfogStartHeight_),
                          ZEMBLE_FIELD_NAMED("vfogEndHeight", vfogEndHeight_),
                          ZEMBLE_FIELD_NAMED("transmitTime", transmitTime_))

namespace Vesk::Rendering::Environment {

void AreaAtmosphere::Start() {
    // A negative layer leaves the object on the layer it already has.
    if (const int layer = GameLayers::AreaAtmosphere(); layer >= 0) gameObject()->SetLayer(layer);
    if (!verticalFog)
        if (Zemble::Camera* camera = Zemble::Camera::main()) verticalFog = camera->GetComponent<Takrel::VerticalFog>();
}

void AreaAtmosphere::OnTriggerEnter(Zemble::Collider*) {
    // Only the step from 0 to 1 adds the area. With two colliders inside, the first to leave
    // brings the count to 1 and the fog stays; the second brings it to 0 and removes it.
    const bool first = insideCount == 0;
    ++insideCount;
    if (first && verticalFog) areaNode = verticalFog->AddAreaAtmosphere(this);
}

void AreaAtmosphere::OnTriggerExit(Zemble::Collider*) {
    --insideCount;
    if (insideCount <= 0 && verticalFog && areaNode) {
        verticalFog->RemoveAreaAtmosphere(*areaNode);
        areaNode.reset();
    }
}

void AreaAtmosphere::OnDestroy() {
    // The fog keeps a pointer to this area: take it back before it goes.
    if (verticalFog && areaNode) verticalFog->RemoveAreaAtmosphere(*areaNode);
    areaNode.reset();
}

} // namespace Vesk::Rendering::Environment
