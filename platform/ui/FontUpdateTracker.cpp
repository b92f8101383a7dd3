#include "platform/ui/FontUpdateTracker.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/assets/Font.h"
#include "platform/ui/Text.h"

namespace Zemble::UI {

namespace {

// By handle: a font freed with its bundle leaves its entry until its texts go, and a new font
// given its address must not find them; a text told of a rebuild may destroy another.
std::unordered_map<Ref<Font>, std::vector<Ref<Text>>>& Tracked() {
    static std::unordered_map<Ref<Font>, std::vector<Ref<Text>>> tracked;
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
    std::vector<Ref<Text>>& list = Tracked()[Ref<Font>(text->font())];
    const Ref<Text> handle(text);
    if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
}

void FontUpdateTracker::UntrackText(Text* text) {
    const Ref<Text> handle(text);
    auto& tracked = Tracked();
    for (auto it = tracked.begin(); it != tracked.end();) {
        auto& list = it->second;
        std::erase_if(list, [&](const Ref<Text>& t) { return t == handle || !t; });
        it = list.empty() || !it->first ? tracked.erase(it) : std::next(it);
    }
}

void FontUpdateTracker::RebuildForFont(Font* font) {
    if (!font) return;
    auto it = Tracked().find(Ref<Font>(font));
    if (it == Tracked().end()) return;
    // A copy: a text may untrack itself, or destroy another, while it reacts.
    const std::vector<Ref<Text>> texts = it->second;
    for (const Ref<Text>& t : texts)
        if (Text* live = t.get()) live->FontTextureChanged();
}

std::vector<Text*> FontUpdateTracker::TextsOf(const Font* font) {
    std::vector<Text*> out;
    if (!font) return out;
    auto it = Tracked().find(Ref<Font>(const_cast<Font*>(font)));
    if (it == Tracked().end()) return out;
    for (const Ref<Text>& t : it->second)
        if (Text* live = t.get()) out.push_back(live);
    return out;
}

} // namespace Zemble::UI
