#include "platform/ui/FontUpdateTracker.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/assets/Font.h"
#include "platform/ui/Text.h"

namespace Zemble::UI {

namespace {

std::unordered_map<const Font*, std::vector<Text*>>& Tracked() {
    static std::unordered_map<const Font*, std::vector<Text*>> tracked;
    return tracked;
}

void OnRebuilt(Font* font) { FontUpdateTracker::RebuildForFont(font); }

void Subscribe() {
    static bool subscribed = false;
    if (subscribed) return;
    subscribed = true;
    Font::textureRebuilt += Font::TextureRebuiltEvent(&OnRebuilt);
}

} // namespace

void FontUpdateTracker::TrackText(Text* text) {
    if (!text || !text->font()) return;
    Subscribe();
    std::vector<Text*>& list = Tracked()[text->font()];
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

void FontUpdateTracker::UntrackText(Text* text) {
    auto& tracked = Tracked();
    for (auto it = tracked.begin(); it != tracked.end();) {
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), text), list.end());
        it = list.empty() ? tracked.erase(it) : std::next(it);
    }
}

void FontUpdateTracker::RebuildForFont(Font* font) {
    auto it = Tracked().find(font);
    if (it == Tracked().end()) return;
    // A copy: a text may untrack itself while it reacts.
    std::vector<Text*> texts = it->second;
    for (Text* t : texts) t->FontTextureChanged();
}

std::vector<Text*> FontUpdateTracker::TextsOf(const Font* font) {
    auto it = Tracked().find(font);
    return it == Tracked().end() ? std::vector<Text*>{} : it->second;
}

} // namespace Zemble::UI
