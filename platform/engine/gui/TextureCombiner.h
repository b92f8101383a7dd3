#pragma once
// Packs a set of textures into one atlas and remembers it by the set's texture names (in any
// order), so the same set is not packed twice while its atlas lives. The rectangles come back
// in the caller's order. The cache holds atlases weakly. Main thread only.
#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Rect.h"

namespace Takrel {

class TextureCombiner {
public:
    struct AtlasCache {
        Zemble::Ref<Zemble::Texture2D> Atlas;
        // One per name of the sorted key, in that order.
        std::vector<Zemble::Rect> AtlasRects;
    };

    static TextureCombiner& Instance();

    // The atlas of the textures and one rectangle (0..1 atlas coordinates) per texture, in
    // the order given. A new atlas is named "Combined Atlas", not saved (hide flags 52), in the
    // first texture's format with a mip chain, at most 4096 a side, no longer readable.
    // Textures sharing a name are packed once and share one rectangle.
    // Nothing for an empty list or one holding null.
    void Combine(std::span<Zemble::Texture2D* const> textures, Zemble::Texture2D*& atlas, std::vector<Zemble::Rect>& rects);

    // How many atlases this combiner has packed.
    int packCount() const { return packs_; }
    void Clear() { cache_.clear(); }

private:
    struct NamesHash {
        std::size_t operator()(const std::vector<std::string>& names) const;
    };
    std::unordered_map<std::vector<std::string>, AtlasCache, NamesHash> cache_;
    std::vector<std::string> key_;
    int packs_ = 0;
};

} // namespace Takrel
