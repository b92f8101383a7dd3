#pragma once
// VolumeManager: blends the volumes into a stack. The stack starts from each component
// type's defaults; then the enabled volumes on layers in the mask, in increasing priority
// (equal priorities in creation order), move every overridden parameter of their active
// components towards their value by the volume's weight. A local volume counts with its
// weight where the trigger is inside its colliders, and with a weight falling to 0 across
// its blend distance outside them (see VolumeShapeQuery).
namespace Zemble {

class Transform;
class VolumeStack;

class VolumeManager {
public:
    // trigger: where the viewer is (null: local volumes are left out).
    static void Update(VolumeStack& stack, Transform* trigger, int layerMask);
};

} // namespace Zemble
