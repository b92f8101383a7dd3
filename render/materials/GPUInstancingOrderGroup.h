#pragma once
// Keeps the copies of one model next to each other in the draw order, so the engine can draw
// them in one instanced batch: every object name gets its own sorting offset (0, 3, 6 ...
// wrapping to -30000 at 30000), and the mesh renderers of an object of that name sit at
// their own order plus the offset. Asking again for the same renderer gives the same order, so
// repeated material switches never walk out of the 16-bit sorting range; an order set on the
// renderer since (a UI model lifting it, say) becomes its new own order.
// Class-wide state; the game's stop resets it. Main thread only.
#include <string>
#include <unordered_map>
#include <vector>

#include "render/materials/MaterialMgr.h"
#include "platform/engine/render/MeshRenderer.h"

namespace Zemble {
class GameObject;
}

class GPUInstancingOrderGroup {
public:
    static constexpr int kStep = 3;
    static constexpr int kWrapAt = 30000;

    // Gives the renderers the offset of the object's name (a new name takes the next one).
    // Nothing for a null array; null renderers are skipped.
    static void RefreshRenderOrder(Zemble::GameObject* obj, const std::vector<Zemble::MeshRenderer*>* renderers);
    static void RefreshRenderOrder(Zemble::GameObject* obj, const std::vector<Zemble::MeshRenderer*>& renderers) {
        RefreshRenderOrder(obj, &renderers);
    }
    // Forgets the offsets and the recorded orders.
    static void OnGameStop();

    // Read access for tests and tools.
    static int nextOrder() { return nextOrder_; }
    static const std::unordered_map<std::string, int>& groupOrders() { return groupOrders_; }

private:
    static void ForgetDestroyed();

    static inline int nextOrder_ = 0;
    static inline std::unordered_map<std::string, int> groupOrders_;
    // Each renderer's own sorting order and the order it was last given.
    struct Orders {
        int base = 0;
        int applied = 0;
    };
    static inline MaterialMgr::RefMap<Zemble::Renderer, Orders> baseOrders_;
    static inline size_t sweepAt_ = 256;
};
