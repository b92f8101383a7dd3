#pragma once
// LayoutRebuilder: rebuilds the layout under one root in the canvas update. A mark on a
// rectangle goes up to the topmost enabled layout group above it. The rebuild asks the
// elements for their horizontal sizes children first, lets the controllers place horizontally
// parents first (self-sizing controllers of an object before its groups), then the same
// vertically.
#include "platform/engine/core/Object.h"
#include "platform/ui/ICanvasElement.h"

namespace Zemble {
class RectTransform;
}

namespace Zemble::UI {

class LayoutRebuilder : public ICanvasElement {
public:
    explicit LayoutRebuilder(RectTransform* root);
    ~LayoutRebuilder() override;

    // Queues a rebuild of the layout `rect` takes part in.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Runs the rebuild of `layoutRoot` now.
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);

    RectTransform* transform() const;
    void Rebuild(CanvasUpdate executing) override;
    Transform* GetTransform() const override;
    bool IsDestroyed() const override;
    void LayoutComplete() override;

private:
    static void MarkLayoutRootForRebuild(RectTransform* controller);
    Ref<RectTransform> root_;
};

} // namespace Zemble::UI
