/*
 * Maps a followed world point to the place on a follower's canvas plane where the UI camera sees
 * it at the same screen position. Execute reads one input record and writes only the output of the
 * same index, so indices can run in any order.
 */
#include "ui/FollowProjectJob.h"

#include "platform/engine/math/Plane.h"
#include "platform/engine/math/Ray.h"

Zemble::Vector3 FollowProjectJob::Project(const Zemble::Matrix4x4& viewProjection, const Zemble::Matrix4x4& inverseUI,
                                          const Zemble::Vector3& eye, const Zemble::Vector3& world,
                                          const Zemble::Vector3& planePosition, const Zemble::Quaternion& planeRotation) {
    const Zemble::Vector3 ndc = viewProjection.MultiplyPoint(world);
    // Only x and y of the first projection are kept; z = -1 places the point on the UI camera's
    // near plane.
    const Zemble::Vector3 start = inverseUI.MultiplyPoint(Zemble::Vector3(ndc.x, ndc.y, -1.0f));
    const Zemble::Ray ray(start, start - eye);
    const Zemble::Plane plane(planeRotation * Zemble::Vector3(0.0f, 0.0f, -1.0f), planePosition);
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return Zemble::Vector3(0.0f, 0.0f, 0.0f);
    return ray.GetPoint(enter);
}

void FollowProjectJob::Execute(int index) const {
    const FollowJobInput& in = inputs[index];
    const Zemble::Vector3 hit = Project(viewProjection, inverseUI, eye, Zemble::Vector3(in.targetX, in.targetY, in.targetZ),
                                        Zemble::Vector3(in.planeX, in.planeY, in.planeZ),
                                        Zemble::Quaternion(in.rotX, in.rotY, in.rotZ, in.rotW));
    outputs[index] = FollowJobOutput{hit.x, hit.y, hit.z};
}
