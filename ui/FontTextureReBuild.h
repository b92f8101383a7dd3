#pragma once
// Batches the re-layout of texts whose font atlas was rebuilt: fonts rebuilt while collecting is
// on are kept, and one second after the last rebuild, while the scripts allow it, the UI's font
// tracker refreshes the texts of each kept font, all in one update.
#include <functional>
#include <vector>

#include "framework/core/Singleton.h"
#include "platform/engine/core/Ref.h"

namespace Zemble {
class Font;
}

class FontTextureReBuild : public Takrel::Singleton<FontTextureReBuild> {
public:
    FontTextureReBuild();

    void SetIsOpen(bool value) { isOpen = value; }
    void SetCanRefresh(bool value) { canRefresh = value; }
    // Forgets the pending fonts (game stop and restart).
    void OnGameStop() { pendingFonts.clear(); }
    // Once per frame: refreshes every pending font when allowed and due.
    void Update();

    size_t pendingCount() const { return pendingFonts.size(); }
    float nextRefreshTime() const { return refreshTime; }
    // The per-font refresh of the UI's texts (the font tracker's own by default).
    std::function<void(Zemble::Font*)> rebuildForFont;

private:
    void OnFontRebuilt(Zemble::Font* font);

    std::vector<Zemble::Ref<Zemble::Font>> pendingFonts;
    bool isOpen = false;
    bool canRefresh = false;
    float refreshTime = 0.0f;
};
