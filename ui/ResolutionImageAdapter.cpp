/*
 * Scales an image evenly until it covers this object's rectangle. Start centres the image and
 * stretches its own rectangle over the parent, then Fit measures both and sets the scale.
 */
#include "ui/ResolutionImageAdapter.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/ui/RectTransform.h"

ZEMBLE_REGISTER_COMPONENT(ResolutionImageAdapter, ZEMBLE_FIELD(rawimage), ZEMBLE_FIELD(is_limit_scale))

void ResolutionImageAdapter::Start() {
    if (Zemble::UI::RawImage* image = rawimage.get()) {
        if (auto* rt = image->gameObject()->GetComponent<Zemble::RectTransform>()) {
            rt->SetAnchorMin(Zemble::Vector2(0.5f, 0.5f));
            rt->SetAnchorMax(Zemble::Vector2(0.5f, 0.5f));
            rt->SetPivot(Zemble::Vector2(0.5f, 0.5f));
        }
        image->SetNativeSize();
    }
    if (auto* own = gameObject()->GetComponent<Zemble::RectTransform>()) {
        // Must come before Fit, which measures this rectangle.
        own->SetAnchorMin(Zemble::Vector2(0, 0));
        own->SetAnchorMax(Zemble::Vector2(1, 1));
        own->SetPivot(Zemble::Vector2(0.5f, 0.5f));
    }
    Fit();
}

void ResolutionImageAdapter::Fit() {
    Zemble::UI::RawImage* image = rawimage.get();
    if (!image) return;
    if (image->texture()) image->SetNativeSize();
    auto* imageRect = image->gameObject()->GetComponent<Zemble::RectTransform>();
    auto* own = gameObject()->GetComponent<Zemble::RectTransform>();
    if (!imageRect || !own) return;
    const Zemble::Rect a = own->rect(), b = imageRect->rect();
    // A zero size would make the ratios useless, so the present scale stays.
    if (a.width == 0.0f || a.height == 0.0f || b.width == 0.0f || b.height == 0.0f) return;
    float sx, sy;
    // When set, the image may also shrink: a 1000 x 500 area and a 2000 x 1000 image give 0.5,
    // where the other branch stops at 1.
    if (is_limit_scale) {
        sx = a.width / b.width;
        sy = a.height / b.height;
    } else {
        sx = b.width < a.width ? a.width / b.width : 1.0f;
        sy = b.height < a.height ? a.height / b.height : 1.0f;
    }
    // The larger ratio covers both directions: an 800 x 400 image in 1000 x 600 has ratios 1.25
    // and 1.5, and 1.5 makes it 1200 x 600.
    const float s = std::max(sx, sy);
    Zemble::Transform* t = imageRect;
    if (t->localScale().x != s || t->localScale().y != s) t->SetLocalScale(Zemble::Vector3(s, s, s));
}
