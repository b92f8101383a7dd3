#pragma once
// Least form of the instanced draw groups of effects: no groups are kept yet, so the restart
// clean-up does nothing.
class GPUInstancingOrderGroup {
public:
    static void OnGameStop() {}
};
