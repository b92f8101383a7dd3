/*
 * Gives C++ code and the cluster shaders a common set of names for the buffers, counts, matrices
 * and switches they exchange. Nothing is computed or bound here. The constants are inline statics,
 * so source files that include this header share one PropertyId object per name instead of each
 * building its own.
 */
#pragma once
// The cluster renderer's shader properties, interned once (names as the cluster shaders spell
// them).
#include "platform/engine/assets/PropertyId.h"

namespace Vesk::Rendering::SRP::Cluster {

// Only the quoted string has to agree with the shaders, letter for letter. The C++ member name can
// be changed without touching them.
struct ClusterShaderID {
    static inline const Zemble::PropertyId Vertices{"_ClusterVertices"};
    static inline const Zemble::PropertyId VerticesCount{"_ClusterVerticesCount"};
    static inline const Zemble::PropertyId VerticesScale{"_ClusterVerticesScale"};
    static inline const Zemble::PropertyId VerticesUVScale{"_ClusterVerticesUVScale"};
    static inline const Zemble::PropertyId Indices{"_ClusterIndices"};
    static inline const Zemble::PropertyId MaxCount{"_ClusterMaxCount"};
    static inline const Zemble::PropertyId BatchCount{"_ClusterBatchCount"};
    static inline const Zemble::PropertyId PerIndicesCount{"_ClusterPerIndicesCount"};
    static inline const Zemble::PropertyId PerTriangleCount{"_ClusterPerTriangleCount"};
    static inline const Zemble::PropertyId Stride{"_ClusterStride"};
    static inline const Zemble::PropertyId ClusterDataArray{"_ClusterClusterDataArray"};
    static inline const Zemble::PropertyId Counters{"_ClusterCounters"};
    // The spelling _Clsuter is part of the property name. Changing it here alone would leave the
    // shaders' property without a value.
    static inline const Zemble::PropertyId VisibleListIn{"_ClsuterVisibleList_IN"};
    static inline const Zemble::PropertyId VisibleListOut{"_ClsuterVisibleList_OUT"};
    static inline const Zemble::PropertyId TriangleVisibleListIn{"_TriangleVisibleList_IN"};
    static inline const Zemble::PropertyId TriangleVisibleListOut{"_TriangleVisibleList_OUT"};
    static inline const Zemble::PropertyId CameraParams{"_ClusterCameraParams"};
    static inline const Zemble::PropertyId CameraPos{"_ClusterCameraPos"};
    static inline const Zemble::PropertyId SizeCullingParams{"_ClusterSizeCullingParams"};
    static inline const Zemble::PropertyId IsUseSizeCulling{"_CusterIsUseSizeCulling"};
    // Per-object data goes by two names, this one ending in CS and PerObjectDatasVS ending in VS.
    // They are separate properties, so setting one does not set the other.
    static inline const Zemble::PropertyId PerObjectDatasCS{"_ClusterPerObjectDatasCS"};
    static inline const Zemble::PropertyId BatchVisibleIn{"_ClusterBatchVisible_IN"};
    static inline const Zemble::PropertyId BatchVisibleOut{"_ClusterBatchVisible_OUT"};
    static inline const Zemble::PropertyId TriangleBatchVisibleOut{"_TriangleBatchVisible_OUT"};
    static inline const Zemble::PropertyId IndirectBufferWithArgs{"_IndirectBufferWithArgs"};
    static inline const Zemble::PropertyId TriangleIndirectBufferWithArgs{"_TriangleIndirectBufferWithArgs"};
    static inline const Zemble::PropertyId DispatchIndirectBufferWithArgs{"_DispatchIndirectBufferWithArgs"};
    static inline const Zemble::PropertyId VisibleArrayVS{"_ClusterVisibleArrayVS"};
    static inline const Zemble::PropertyId TriangleVisibleArrayVS{"_TriangleVisibleArrayVS"};
    static inline const Zemble::PropertyId BatchArray{"_ClusterBatchArray"};
    static inline const Zemble::PropertyId DataIndicesOffset{"_ClusterDataIndicesOffset"};
    // This name and the next have no leading underscore, unlike the rest of the list, so keep them
    // as they are when tidying.
    static inline const Zemble::PropertyId PerMaterial{"ClusterPerMaterial"};
    static inline const Zemble::PropertyId PerBatchMatrics{"ClusterPerBatchMatrics"};
    static inline const Zemble::PropertyId PerObjectDatasVS{"_ClusterPerObjectDatasVS"};
};

} // namespace Vesk::Rendering::SRP::Cluster
