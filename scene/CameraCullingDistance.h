#pragma once
// On a camera: the 32 per-class culling distances, handed to the loaded scene's optimisation
// (nothing happens while no scene optimisation is loaded).
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class Camera;
}

class CameraCullingDistance : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(CameraCullingDistance, Zemble::ScriptBehaviour)
public:
    std::vector<float> cullDistances = std::vector<float>(32, 0.0f);
    Zemble::Ref<Zemble::Camera> camera;  // its own camera, which scripts may destroy first

    void UpdateDistances();
    // Ignored for a negative index or distance, and for an index past the array.
    void SetDistance(int32_t index, float distance);

protected:
    void Start() override;
};
