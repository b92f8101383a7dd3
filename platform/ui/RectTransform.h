#pragma once
// RectTransform: the rectangle of a UI element, laid out against its parent's rectangle.
#include "platform/engine/core/Component.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/base/NamedDelegate.h"
#include "platform/engine/math/Vector2.h"

namespace Zemble {

class RectTransform : public Component {
    ZEMBLE_COMPONENT(RectTransform, Component)
public:
    // Asks the components that drive this rectangle's properties to apply them again.
    using ReapplyDrivenProperties = NamedDelegate<struct ReapplyDrivenPropertiesTag, void(RectTransform* driven)>;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};
};

} // namespace Zemble
