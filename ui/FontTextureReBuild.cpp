/*
 * The font event fills a list without duplicates, and Update drains it through rebuildForFont.
 */
#include "ui/FontTextureReBuild.h"

#include <algorithm>

#include "platform/engine/assets/Font.h"
#include "platform/engine/core/Time.h"
#include "platform/ui/FontUpdateTracker.h"

FontTextureReBuild::FontTextureReBuild() : rebuildForFont(&Zemble::UI::FontUpdateTracker::RebuildForFont) {
    Zemble::Font::textureRebuilt += Zemble::Font::TextureRebuiltEvent([](Zemble::Font* font) { Instance().OnFontRebuilt(font); });
}

void FontTextureReBuild::OnFontRebuilt(Zemble::Font* font) {
    if (!isOpen || !Zemble::Ref<Zemble::Font>(font)) return;
    if (std::none_of(pendingFonts.begin(), pendingFonts.end(), [font](const auto& f) { return f.get() == font; }))
        pendingFonts.emplace_back(font);
    // Each rebuild moves the deadline: rebuilds at 10.0 and 10.6 lead to one refresh, no earlier
    // than 11.6.
    refreshTime = Zemble::Time::time() + 1.0f;
}

void FontTextureReBuild::Update() {
    if (!isOpen || !canRefresh || pendingFonts.empty() || Zemble::Time::time() < refreshTime) return;
    // A font destroyed while pending has no texts left to refresh.
    std::vector<Zemble::Ref<Zemble::Font>> fonts;
    // Emptied before the loop, because a refresh can rebuild an atlas and append to pendingFonts,
    // which would invalidate the iterators.
    fonts.swap(pendingFonts);
    for (const auto& font : fonts)
        if (font && rebuildForFont) rebuildForFont(font.get());
}
