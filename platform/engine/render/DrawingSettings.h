#pragma once
// How DrawRenderers draws: the pass tags to draw, in order (every matching pass of a
// material is drawn), the sort, an override material, the per-object data, the main light
// and whether draws may be instanced.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/engine/assets/ShaderTagId.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

class Material;

enum class SortingCriteria : uint32_t {
    None = 0,
    SortingLayer = 1,
    RenderQueue = 2,
    BackToFront = 4,
    QuantizedFrontToBack = 8,
    OptimizeStateChanges = 16,
    CanvasOrder = 32,
    RendererPriority = 64,
    CommonOpaque = SortingLayer | RenderQueue | QuantizedFrontToBack | OptimizeStateChanges | CanvasOrder,
    CommonTransparent = SortingLayer | RenderQueue | BackToFront | OptimizeStateChanges,
};
inline bool HasCriteria(SortingCriteria set, SortingCriteria flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

// The engine's numbers: pipelines store and combine them (1 + 2 + 8 + 16 = 27 ...).
enum class PerObjectData : uint32_t {
    None = 0,
    LightProbe = 1,
    ReflectionProbes = 2,
    LightProbeProxyVolume = 4,
    Lightmaps = 8,
    LightData = 16,
    MotionVectors = 32,
    LightIndices = 64,
    ReflectionProbeData = 128,
    OcclusionProbe = 256,
    OcclusionProbeProxyVolume = 512,
    ShadowMask = 1024,
};

// The pass tags of a draw, held in place up to kInline of them: drawing settings are made for
// almost every draw call of a frame, and a list on the heap would cost an allocation at each.
// Longer lists spill to the heap.
class ShaderTagList {
public:
    static constexpr size_t kInline = 12;

    ShaderTagList() = default;
    ShaderTagList(std::initializer_list<ShaderTagId> tags) { assign(tags.begin(), tags.end()); }
    ShaderTagList(const ShaderTagList& other) { assign(other.begin(), other.end()); }
    ShaderTagList& operator=(const ShaderTagList& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    ShaderTagList& operator=(std::initializer_list<ShaderTagId> tags) {
        assign(tags.begin(), tags.end());
        return *this;
    }

    template <class It>
    void assign(It first, It last) {
        clear();
        for (; first != last; ++first) push_back(*first);
    }
    void push_back(ShaderTagId tag) {
        if (size_ < kInline) {
            inline_[size_] = tag;
        } else {
            if (size_ == kInline) spill_.assign(inline_, inline_ + kInline);
            spill_.push_back(tag);
        }
        ++size_;
    }
    void resize(size_t n) {
        while (size_ > n) pop_back();
        while (size_ < n) push_back(ShaderTagId());
    }
    void pop_back() {
        if (size_ == 0) return;
        if (spilled()) {
            spill_.pop_back();
            if (size_ - 1 == kInline) {
                std::copy(spill_.begin(), spill_.end(), inline_);
                spill_.clear();
            }
        }
        --size_;
    }
    void clear() {
        size_ = 0;
        spill_.clear();
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    ShaderTagId* data() { return spilled() ? spill_.data() : inline_; }
    const ShaderTagId* data() const { return spilled() ? spill_.data() : inline_; }
    ShaderTagId& operator[](size_t i) { return data()[i]; }
    const ShaderTagId& operator[](size_t i) const { return data()[i]; }
    ShaderTagId* begin() { return data(); }
    ShaderTagId* end() { return data() + size_; }
    const ShaderTagId* begin() const { return data(); }
    const ShaderTagId* end() const { return data() + size_; }
    std::vector<ShaderTagId> ToVector() const { return {begin(), end()}; }
    friend bool operator==(const ShaderTagList& a, const ShaderTagList& b) {
        return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    bool spilled() const { return size_ > kInline; }
    ShaderTagId inline_[kInline];
    std::vector<ShaderTagId> spill_;  // every tag, while more than kInline
    size_t size_ = 0;
};

struct DrawingSettings {
    ShaderTagList shaderPassNames;
    SortingCriteria sortingCriteria = SortingCriteria::CommonOpaque;
    // Where "front" and "back" are measured from (Cull's camera position when not set).
    bool hasSortOrigin = false;
    Vector3 sortOrigin;
    Material* overrideMaterial = nullptr;
    int overrideMaterialPassIndex = 0;
    uint32_t perObjectData = 0;  // PerObjectData bits
    int mainLightIndex = -1;
    bool enableInstancing = true;
    bool enableDynamicBatching = false;

    DrawingSettings() = default;
    DrawingSettings(ShaderTagId pass, SortingCriteria sorting) : shaderPassNames{pass}, sortingCriteria(sorting) {}
    void SetShaderPassName(int index, ShaderTagId pass) {
        if (index < 0) return;
        if (static_cast<size_t>(index) >= shaderPassNames.size()) shaderPassNames.resize(static_cast<size_t>(index) + 1);
        shaderPassNames[static_cast<size_t>(index)] = pass;
    }
};

} // namespace Zemble
