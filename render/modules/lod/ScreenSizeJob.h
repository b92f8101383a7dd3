#pragma once
// One screen-size value per scene renderer for the main camera, on worker threads: -1 hidden
// (out of range or outside the frustum), 1 within the near distance, else an estimate from the
// distance or the box's projected extent.
#include "platform/engine/jobs/JobAccess.h"
#include "platform/engine/jobs/NativeArray.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "render/modules/lod/SceneLodCulling.h"

namespace Vesk::Rendering::SRP::LOD {

struct ScreenSizeJob {
    Zemble::NativeArray<float> screenSizeList;
    Zemble::NativeArray<Zemble::Vector3> AggressiveExtentArray;
    Zemble::NativeArray<SceneLodCulling::CullingBounds> boundsList;
    Zemble::Matrix4x4 cameraVPMatrix;
    Zemble::NativeArray<Zemble::Vector4> planes;
    Zemble::Vector3 cameraPos;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    float fov = 60.0f;  // degrees
    bool useEvalute = true;

    void Declare(Zemble::JobAccess& access) const {
        access.Read(AggressiveExtentArray).Read(boundsList).Read(planes);
        access.Write(screenSizeList);
    }
    void Execute(int index);

    // False when the box lies wholly outside one of the six planes.
    bool CullingTest(const Zemble::Vector3& c, const Zemble::Vector3& e) const;
    float SizeTestInEvalute(const Zemble::Vector3& e, float distance) const;
    float CalcBoundsScreenUV(const Zemble::Vector3& c, const Zemble::Vector3& e) const;
};

} // namespace Vesk::Rendering::SRP::LOD
