#pragma once
// Least form of the font texture rebuild (re-laying-out the texts of a font whose glyph atlas
// changed). It keeps no queue yet: the per-frame step and the restart clean-up do nothing.
#include "framework/core/Singleton.h"

class FontTextureReBuild : public Takrel::Singleton<FontTextureReBuild> {
public:
    // Per-frame step: nothing is queued for a rebuild yet.
    void Update() {}
    // Restart clean-up.
    void OnGameStop() {}
};
