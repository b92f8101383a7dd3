#pragma once
// VolumeManager: blends the volumes into a stack. The stack starts from each component
// type's defaults; then the enabled volumes on layers in the mask, in increasing priority
// (equal priorities in creation order), move every overridden parameter of their active
// components towards their value by the volume's weight.
namespace Zemble {

class Transform;
class VolumeStack;

class VolumeManager {
public:
    // trigger: where the viewer is (for local volumes, which are not blended yet).
    static void Update(VolumeStack& stack, Transform* trigger, int layerMask);
};

} // namespace Zemble
