#pragma once
// The baked records of a cluster scene. The three GPU records are uploaded unchanged into
// structured buffers, so their layouts are fixed (4-byte fields, no padding).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

namespace Vesk::Rendering::SRP::Cluster {

struct ClusterPerClusterDataCS {
    int32_t id = 0;
    int32_t objectIndex = 0;  // into the per-object lists
    int32_t batchIndex = 0;   // the batch (material) that draws the cluster
    int32_t batchSlot = 0;
    Zemble::Vector3 center;
    Zemble::Vector3 extents;
    Zemble::Vector3 coneNormal;
    float sinConeAngle = 0.0f;
};
static_assert(sizeof(ClusterPerClusterDataCS) == 56);

struct ClusterPerObjectDataCS {
    Zemble::Matrix4x4 matrics = Zemble::Matrix4x4::identity;  // object to world
    int32_t vertexBufferOffset = 0;
    int32_t indicesBufferOffset = 0;
    int32_t clusterBufferOffset = 0;
};
static_assert(sizeof(ClusterPerObjectDataCS) == 76);

struct ClusterPerObjectDataVS {
    Zemble::Matrix4x4 matrics = Zemble::Matrix4x4::identity;
    int32_t vertexBufferOffset = 0;
    int32_t indicesBufferOffset = 0;
    int32_t clusterBufferOffset = 0;
    int32_t lightmapIndex = -1;
    Zemble::Vector4 lightmapST;
};
static_assert(sizeof(ClusterPerObjectDataVS) == 96);

struct ClusterBatchItemData {
    static constexpr int32_t kAlphaTestQueue = 2450;
    int32_t batchIndex = 0;
    int32_t batchClusterCount = 0;
    int32_t bufferOffset = 0;  // first slot of the batch in the batch-ordered visibility lists
    bool isLightmapOn = false;
    int32_t renderQueue = 2000;
    bool oddNegativeScaling = false;
    Zemble::Ref<Zemble::Shader> shader;
    std::vector<std::string> keywords;
    std::vector<std::string> textureNames;
    std::vector<Zemble::Vector2> texturePositions;  // x: the atlas index
    std::vector<std::string> materialStateNames;
    std::vector<float> materialStateList;
    std::vector<float> materialProperties;
    std::vector<int16_t> objectIndexList;
};
ZEMBLE_RECORD(ClusterBatchItemData, ZEMBLE_MEMBER(batchIndex), ZEMBLE_MEMBER(batchClusterCount), ZEMBLE_MEMBER(bufferOffset),
              ZEMBLE_MEMBER(isLightmapOn), ZEMBLE_MEMBER(renderQueue), ZEMBLE_MEMBER(oddNegativeScaling), ZEMBLE_MEMBER(shader),
              ZEMBLE_MEMBER(keywords), ZEMBLE_MEMBER(textureNames), ZEMBLE_MEMBER(texturePositions), ZEMBLE_MEMBER(materialStateNames),
              ZEMBLE_MEMBER(materialStateList), ZEMBLE_MEMBER(materialProperties), ZEMBLE_MEMBER(objectIndexList))

struct ClusterTextureAtlas {
    Zemble::TextureWrapMode wrapMode = Zemble::TextureWrapMode::Repeat;
    Zemble::FilterMode filterMode = Zemble::FilterMode::Bilinear;
    int32_t mipmapCount = 1;  // not used at run time
    std::vector<std::string> defaultTextureNames;
    std::vector<Zemble::Ref<Zemble::Texture2D>> subTextures;
};
// The two texture enumerations as numbers.
ZEMBLE_RECORD(ClusterTextureAtlas, ZEMBLE_MEMBER(wrapMode), ZEMBLE_MEMBER(filterMode), ZEMBLE_MEMBER(mipmapCount),
              ZEMBLE_MEMBER(defaultTextureNames), ZEMBLE_MEMBER(subTextures))

} // namespace Vesk::Rendering::SRP::Cluster
