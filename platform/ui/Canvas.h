#pragma once
// Canvas: the root of a UI tree. A root canvas in screen space covers the screen (its rectangle
// transform is driven to the screen size divided by scaleFactor); in world space it is placed
// like any object. A canvas below another is nested and draws with its root unless it overrides
// the sorting. Before the canvases are drawn each frame, the listeners of willRenderCanvases
// run, then the layout queue, the clippers and the graphic queue.
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/base/NamedDelegate.h"
#include "platform/engine/render/Camera.h"
#include "platform/ui/UIDrawItem.h"

namespace Zemble {

class CanvasRenderer;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
    ZEMBLE_COMPONENT(Canvas, Behaviour)
public:
    using WillRenderCanvases = NamedDelegate<struct WillRenderCanvasesTag, void()>;
    static inline WillRenderCanvases willRenderCanvases;

    ~Canvas() override;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
    bool pixelPerfect() const { return pixelPerfect_; }
    void SetPixelPerfect(bool value) { pixelPerfect_ = value; }
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float value) { planeDistance_ = value; }
    // A nested canvas reads its root's factor.
    float scaleFactor() const;
    void SetScaleFactor(float value);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int value) { sortingOrder_ = value; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }

    // No enabled canvas above it.
    // Among canvases of one sorting order, later ones draw (and catch input) on top.
    int renderOrder() const { return enableSerial_; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    // Every enabled canvas that draws on its own (roots and nested ones overriding the sorting),
    // in drawing order: sorting order, then the order they were enabled in.
    static std::vector<Canvas*> DrawOrder();
    // The canvas renderers this canvas draws, in order: its tree depth first, leaving out
    // nested canvases that draw on their own. Sets each renderer's depth.
    std::vector<CanvasRenderer*> CollectRenderers() const;
    // What this canvas draws, in order: each renderer's mesh with its first material, and after a
    // renderer's subtree its pop materials. Culled and empty renderers are left out.
    std::vector<UIDrawItem> BuildDrawList() const;

    // What the engine runs before drawing; tests and snapshots call it to bring the canvases
    // up to date between frames.
    static void ForceUpdateCanvases();

    // Serialised.
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    bool pixelPerfect_ = false;
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A root screen-space canvas sizes and places its rectangle to cover the screen.
    void DriveRootRect();
    static void HookFrames();
    void RefreshGraphicsBelow();
    int enableSerial_ = 0;
};

} // namespace Zemble
