/*
 * Answers a request for an atlas from a cache keyed by the sorted, duplicate-free names of the
 * textures, and packs a new one when no living atlas is stored. The same sorted key gives the
 * packing order and the index of each name's rectangle.
 */
#include "platform/engine/gui/TextureCombiner.h"

#include <algorithm>

namespace Takrel {

TextureCombiner& TextureCombiner::Instance() {
    static TextureCombiner* instance = new TextureCombiner();  // process-wide, never released
    return *instance;
}

// XOR would cancel a name that occurs twice, but the keys are free of duplicates. Colliding hashes
// do no harm to the result, as the map still compares the whole name lists.
std::size_t TextureCombiner::NamesHash::operator()(const std::vector<std::string>& names) const {
    std::size_t hash = 0;
    for (const std::string& n : names) hash ^= std::hash<std::string>{}(n);
    return hash;
}

// For textures named B, A, B the key is {A, B}, and the rectangles come back as entries 1, 0, 1.
void TextureCombiner::Combine(std::span<Zemble::Texture2D* const> textures, Zemble::Texture2D*& atlas,
                              std::vector<Zemble::Rect>& rects) {
    atlas = nullptr;
    rects.clear();
    if (textures.empty() || std::find(textures.begin(), textures.end(), nullptr) != textures.end()) return;
    key_.clear();
    for (Zemble::Texture2D* t : textures) key_.push_back(t->name());
    std::sort(key_.begin(), key_.end());
    key_.erase(std::unique(key_.begin(), key_.end()), key_.end());

    // Each input's rectangle is that of its name in the sorted key, so every call gets its own
    // order back whatever order packed the atlas.
    auto answer = [&](const AtlasCache& entry) {
        atlas = entry.Atlas.get();
        rects.reserve(textures.size());
        for (Zemble::Texture2D* t : textures) {
            // The search cannot miss, since the key was built from these same textures.
            size_t at = size_t(std::lower_bound(key_.begin(), key_.end(), t->name()) - key_.begin());
            rects.push_back(entry.AtlasRects[at]);
        }
    };

    auto it = cache_.find(key_);
    if (it != cache_.end()) {
        if (it->second.Atlas) {
            answer(it->second);
            key_.clear();
            return;
        }
        // The atlas is gone, so its entry has to go too: emplace below would leave an existing
        // entry for this key untouched.
        cache_.erase(it);
    }

    // One texture per name goes into the atlas (the first of that name).
    std::vector<Zemble::Texture2D*> packed(key_.size(), nullptr);
    for (Zemble::Texture2D* t : textures) {
        size_t at = size_t(std::lower_bound(key_.begin(), key_.end(), t->name()) - key_.begin());
        if (!packed[at]) packed[at] = t;
    }
    Zemble::Texture2D* first = textures[0];
    // Starts at 0 x 0 because packing sets the size. The format follows the caller's first
    // texture, not the first in sorted order.
    auto* made = Zemble::Object::Create<Zemble::Texture2D>(0, 0, first->format(), first->mipmapCount() > 0);
    made->SetName("Combined Atlas");
    made->SetHideFlags(Zemble::HideFlags::DontSave);
    AtlasCache entry;
    entry.Atlas = made;
    entry.AtlasRects = made->PackTextures(packed, 0, 4096, true);
    ++packs_;
    // Must come before the entry is moved into the cache, which empties its rectangle list.
    answer(entry);
    cache_.emplace(key_, std::move(entry));
    key_.clear();
}

} // namespace Takrel
