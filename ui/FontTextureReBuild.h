#pragma once
// Rebuilds font textures whose glyph atlas changed; stepped once per frame by the game root.
#include "framework/core/Singleton.h"

class FontTextureReBuild : public Takrel::Singleton<FontTextureReBuild> {
public:
    // Per-frame step: nothing is queued for a rebuild on this platform yet.
    void Update() {}
    // Restart clean-up.
    void OnGameStop() {}
};
