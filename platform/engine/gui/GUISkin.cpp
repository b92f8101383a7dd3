/*
 * Builds the default skin from flat one-colour textures and keeps it in a static. Default returns
 * the same skin until the engine generation changes or its textures are gone, then replaces it,
 * which leaves earlier references to the skin dangling. Callers should therefore ask for it again
 * instead of storing the reference.
 */
#include "platform/engine/gui/GUISkin.h"

#include <memory>

#include "platform/engine/core/Engine.h"
#include "platform/engine/assets/Texture2D.h"

namespace Zemble {

// Makes a new texture on every call and shares none, so this belongs in skin building, not in
// per-frame drawing. One texel is enough because the rectangle it is drawn over stretches it.
Ref<Texture> GUISkin::Solid(const Color& color) {
    auto* texture = Object::Create<Texture2D>(1, 1, TextureFormat::RGBA32);
    texture->SetPixel(0, 0, color);
    texture->SetFilterMode(FilterMode::Point);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    texture->SetName("GUISkinBackground");
    return Ref<Texture>(texture);
}

namespace {

Color Grey(float g, float a = 1.0f) { return Color(g, g, g, a); }

// Expects a freshly constructed skin: fields not set here keep their GUIStyle defaults, such as
// content sizing and left stretching of width.
void Build(GUISkin& s) {
    const Color text = Grey(0.85f);
    s.box.normal = {GUISkin::Solid(Grey(0.22f, 0.85f)), text};
    s.box.padding = RectOffset(4, 4, 4, 4);
    s.box.margin = RectOffset(4, 4, 4, 4);
    s.box.alignment = TextAnchor::UpperCenter;

    s.button.normal = {GUISkin::Solid(Grey(0.32f)), Grey(0.9f)};
    s.button.hover = {GUISkin::Solid(Grey(0.40f)), Grey(1.0f)};
    s.button.active = {GUISkin::Solid(Grey(0.20f)), Grey(0.9f)};
    s.button.onNormal = {GUISkin::Solid(Grey(0.45f)), Grey(1.0f)};
    s.button.onHover = {GUISkin::Solid(Grey(0.50f)), Grey(1.0f)};
    s.button.onActive = {GUISkin::Solid(Grey(0.25f)), Grey(1.0f)};
    s.button.padding = RectOffset(6, 6, 3, 3);
    s.button.margin = RectOffset(4, 4, 4, 4);
    s.button.alignment = TextAnchor::MiddleCenter;

    // Copies the finished button, so later button changes do not reach the toggle. The copy also
    // brings the name along, which is why the name is set again.
    s.toggle = s.button;
    s.toggle.name = "toggle";
    s.toggle.alignment = TextAnchor::MiddleLeft;

    s.label.normal = {Ref<Texture>(), text};
    s.label.padding = RectOffset(2, 2, 3, 3);
    s.label.margin = RectOffset(4, 4, 4, 4);

    s.textField.normal = {GUISkin::Solid(Grey(0.12f)), text};
    s.textField.hover = {GUISkin::Solid(Grey(0.15f)), Grey(0.95f)};
    s.textField.active = s.textField.hover;
    s.textField.onNormal = {GUISkin::Solid(Grey(0.10f)), Grey(1.0f)};
    s.textField.padding = RectOffset(3, 3, 3, 3);
    s.textField.margin = RectOffset(4, 4, 2, 2);
    // Must follow the text field settings, since it takes them as they are at this point.
    s.textArea = s.textField;
    s.textArea.name = "textarea";

    s.window.normal = {GUISkin::Solid(Grey(0.16f, 0.95f)), Grey(0.9f)};
    s.window.onNormal = s.window.normal;
    s.window.padding = RectOffset(8, 8, 20, 8);
    s.window.alignment = TextAnchor::UpperCenter;

    s.horizontalSlider.normal = {GUISkin::Solid(Grey(0.2f)), text};
    s.horizontalSlider.fixedHeight = 12;
    s.horizontalSlider.margin = RectOffset(4, 4, 4, 4);
    s.horizontalSliderThumb.normal = {GUISkin::Solid(Grey(0.6f)), text};
    s.horizontalSliderThumb.hover = {GUISkin::Solid(Grey(0.7f)), text};
    s.horizontalSliderThumb.active = {GUISkin::Solid(Grey(0.8f)), text};
    s.horizontalSliderThumb.fixedWidth = 10;
    // Equals the slider's own fixed height, so the thumb fills the track from top to bottom.
    s.horizontalSliderThumb.fixedHeight = 12;
    s.horizontalSliderThumb.stretchWidth = false;

    s.verticalScrollbar.normal = {GUISkin::Solid(Grey(0.12f)), text};
    s.verticalScrollbar.fixedWidth = 8;
    s.verticalScrollbarThumb.normal = {GUISkin::Solid(Grey(0.45f)), text};
    s.verticalScrollbarThumb.fixedWidth = 8;

    s.scrollView.stretchHeight = true;
}

} // namespace

GUISkin& GUISkin::Default() {
    static std::unique_ptr<GUISkin> skin;
    static int generation = -1;
    // The background test catches textures that have been destroyed even though the generation
    // number is unchanged.
    if (!skin || generation != Engine::Generation() || !skin->button.normal.background) {
        skin = std::make_unique<GUISkin>();
        Build(*skin);
        generation = Engine::Generation();
    }
    return *skin;
}

} // namespace Zemble
