#pragma once
// Projector: a frustum (perspective or orthographic) along the object's forward axis through
// which a material is laid onto what lies inside; layers in ignoreLayers receive nothing.
// The render features read it; it draws nothing by itself.
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace Zemble {

class Projector : public Behaviour {
    ZEMBLE_COMPONENT(Projector, Behaviour)
public:
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    float fieldOfView = 60.0f;  // vertical, degrees
    float aspectRatio = 1.0f;
    bool orthographic = false;
    float orthographicSize = 10.0f;  // half height
    int ignoreLayers = 0;            // layer mask
    Ref<Material> material;
};

} // namespace Zemble
