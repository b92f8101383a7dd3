#pragma once
// Instanced draw groups of effects; dropped when the game restarts.
class GPUInstancingOrderGroup {
public:
    static void OnGameStop() {}
};
