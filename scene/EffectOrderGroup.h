#pragma once
// Least form of the sorting groups of scene effects: no groups are kept yet, so the restart
// clean-up does nothing.
class EffectOrderGroup {
public:
    static void OnGameStop();
};
