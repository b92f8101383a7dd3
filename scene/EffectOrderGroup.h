#pragma once
// Sorting groups of scene effects; dropped when the game restarts.
class EffectOrderGroup {
public:
    static void OnGameStop();
};
