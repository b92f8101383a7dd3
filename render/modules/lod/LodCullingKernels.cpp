/*
 * CPU version of the kernel that chooses a level of detail per renderer. For each input record it
 * runs frustum, distance-size, screen-size and Hi-Z tests in that order, each skipped once an
 * earlier one has culled the object. Survivors get a level from their size in pixels, and the
 * result goes to the output slot with the record's own index.
 */
#include "render/modules/lod/LodCullingKernels.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/ComputeKernels.h"
#include "render/modules/culling/CPUCullingUtility.h"
#include "render/modules/culling/CullingShaderID.h"
#include "render/modules/culling/HizOcclusion.h"
#include "render/modules/culling/KernelAccess.h"
#include "render/modules/lod/CullingObjectDataCS.h"
#include "render/modules/lod/LODCullingShaderID.h"
#include "render/modules/lod/VisibleObjectDataCS.h"

namespace Vesk::Rendering::SRP::LOD {

namespace {

using Culling::CullingShaderID;
using Culling::KernelAccess;
using Zemble::Vector3;
using Zemble::Vector4;

// The larger of the box's screen extents, as a share of the screen (0 .. 1).
float ScreenShare(const Zemble::Matrix4x4& vp, const Vector3& c, const Vector3& e) {
    // The range starts inverted, so corners narrow it from both ends. A box wholly beside the
    // screen ends with both edges clamped to the same side, giving a share of 0.
    float minX = 1.0f, minY = 1.0f, maxX = -1.0f, maxY = -1.0f;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) {
                const Vector4 clip = vp * Vector4(c.x + e.x * x, c.y + e.y * y, c.z + e.z * z, 1.0f);
                const float px = clip.x / clip.w, py = clip.y / clip.w;
                minX = std::min(minX, px), minY = std::min(minY, py);
                maxX = std::max(maxX, px), maxY = std::max(maxY, py);
            }
    auto uv = [](float v) { return std::clamp(v * 0.5f + 0.5f, 0.0f, 1.0f); };
    const float share = std::max(uv(maxX) - uv(minX), uv(maxY) - uv(minY));
    // If every corner yields NaN, the start values survive and the difference is 0 - 1 = -1; that
    // is reported as 0 too.
    return (share < 0.0f || std::isnan(share)) ? 0.0f : share;
}

void LodCulling(const Zemble::ComputeKernelContext& k) {
    const int count = k.Int(LODCullingShaderID::CullingObjectDataArraySize);
    const Zemble::ComputeBufferView objects = k.Buffer(LODCullingShaderID::CullingObjectDataArray);
    const Zemble::ComputeBufferView visible = k.Buffer(LODCullingShaderID::VisibleObjectDataList);
    const Zemble::Matrix4x4 vp = k.Matrix(CullingShaderID::CameraVPMatrix);
    const Vector4 renderSize = k.Vector(CullingShaderID::CameraParams);
    const float pixels = std::max(renderSize.x, renderSize.y);
    // When the switches are not set, frustum culling is on and size culling is off.
    const bool useFrustum = k.IntOr(CullingShaderID::IsUseFrustumCulling, 1) != 0;
    std::array<Vector4, 6> planes{};
    if (useFrustum) {
        const auto& p = k.VectorArray(CullingShaderID::FrustumPlanes);
        std::copy_n(p.begin(), std::min<size_t>(6, p.size()), planes.begin());
    }
    const bool useSize = k.IntOr(CullingShaderID::IsUseSizeCulling, 0) != 0;
    const Vector4 size = useSize ? k.Vector(CullingShaderID::CullingSizeParams) : Vector4();
    const Vector4 camera4 = useSize ? k.Vector(CullingShaderID::CameraPosition) : Vector4();
    const Vector3 camera(camera4.x, camera4.y, camera4.z);
    for (uint32_t t = 0; t < k.threads.x; ++t) {
        // Groups cover consecutive runs of records: with 64 threads, group 2 starts at record 128,
        // and a count of 130 leaves it two records before the break.
        const int i = int(k.groupId.x * k.threads.x + t);
        if (i >= count) break;
        const CullingObjectDataCS o = KernelAccess::Load<CullingObjectDataCS>(objects, i);
        VisibleObjectDataCS out;
        out.level = -1;
        const float share = ScreenShare(vp, o.center, o.extents);
        bool culled = useFrustum && !Culling::CPUCullingUtility::IntersectsFrustum(planes, o.center, o.extents);
        // Objects within size.y of the camera are exempt. Beyond it the largest half-extent is
        // divided by the distance: 2 / 300 = 0.0067 is culled when size.x is 0.01.
        if (!culled && useSize && Vector3::Distance(o.center, camera) > size.y) {
            const float d = Vector3::Distance(o.center, camera);
            culled = std::max({o.extents.x, o.extents.y, o.extents.z}) / d < size.x;
        }
        if (!culled) culled = share < o.cullSize;
        // Last of the tests, since it projects the box again and reads texels.
        if (!culled) culled = !Culling::HizOcclusion::IsVisible(k, o.center, o.extents);
        if (!culled) {
            const float px = share * pixels;
            const float thresholds[3] = {o.lodThresholds.x, o.lodThresholds.y, o.lodThresholds.z};
            // Thresholds are expected in descending order, as the first one reached wins. With
            // 600, 300 and 100, a share of 0.25 on 1920 pixels is 480 and gives level 1; 50 pixels
            // reaches none and stays at 3. An unset threshold of 0 is met by any size, so the
            // search ends there.
            out.level = 3;
            for (int level = 0; level < 3; ++level)
                if (px >= thresholds[level]) {
                    out.level = level;
                    break;
                }
        }
        // Culled records are written as well, with level -1, so a result from an earlier dispatch
        // can't linger in the slot.
        KernelAccess::Store<VisibleObjectDataCS>(visible, i, out);
    }
}

} // namespace

void LodCullingKernels::Register() {
    Zemble::ComputeKernels::Register(kShader, kKernel, {uint32_t(kRecordsPerGroup), 1, 1}, LodCulling, true);
}

} // namespace Vesk::Rendering::SRP::LOD
