/*
 * Builds a debug view under the game root and draws quality toggles over it, writing their results
 * to the scene manager, the pipeline asset or the pipeline's quality manager. Opening makes or
 * finds a clone of a template view, gives its root the drawing behaviour and an input blocker, and
 * activates it. Closing only deactivates the clone, so the next opening finds it again. Each GUI
 * pass reads the current values, lays them out in three columns and stores what the toggles
 * return. The blocker and both styles are static: opening sets the blocker, and the first GUI pass
 * makes the styles.
 */
#include "scene/QualityDebugWindow.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/views/UIBlock.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/gui/GUI.h"
#include "platform/engine/gui/GUISkin.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "render/materials/QualityConfig.h"
#include "render/materials/QualityControlActive.h"
#include "render/pipeline/frame/PipelineQualityManager.h"
#include "scene/QualityDebugBehaivor.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"
#include "scene/SceneOptimizeMgr.h"

using Vesk::Rendering::SRP::ColorRtForamt;
using Vesk::Rendering::SRP::PipelineQualityManager;
using Vesk::Rendering::SRP::PostProcessingFlag;
using Vesk::Rendering::SRP::RtDimensionSize;
using Vesk::Rendering::SRP::VeskRenderPipelineAsset;

namespace {

// Limits the headings, not the option rows: four options of 90 fill the 360 exactly, while the
// seven resolutions take 630 and run on to the right, which only the last column has room for.
constexpr float kColumnWidth = 360.0f;
constexpr float kColumnGap = 60.0f;
constexpr float kHeadingHeight = 40.0f;
constexpr float kOptionHeight = 30.0f;
constexpr float kOptionWidth = 90.0f;

// Lays rows out top to bottom in one column.
struct Column {
    // Upper-left corner of the next row; x stays fixed while headings and ended rows move y down.
    float x = 0, y = 0;

    void Heading(const std::string& text, const Zemble::GUIStyle& style) {
        Zemble::GUI::Label(Zemble::Rect(x, y, kColumnWidth, kHeadingHeight), Zemble::GUIContent(text), style);
        y += kHeadingHeight;
    }
    // Options side by side; each toggle's state as drawn and as left.
    bool Toggle(int index, bool on, const std::string& text, const Zemble::GUIStyle& style) {
        // Drawing a toggle leaves y alone, so a row stays open until EndRow. In the second column,
        // at x 420, the option with index 1 starts at 420 + 90 = 510.
        return Zemble::GUI::Toggle(Zemble::Rect(x + float(index) * kOptionWidth, y, kOptionWidth, kOptionHeight), on, Zemble::GUIContent(text), style);
    }
    void EndRow() { y += kOptionHeight; }

    // Exclusive options: each drawn on when the value is its own; the last turned on wins.
    template <class T>
    void Choice(const std::vector<std::pair<std::string, T>>& options, T current, const std::function<void(T)>& set,
                const Zemble::GUIStyle& style) {
        // The current value was passed by value, so a setter called in this loop does not change
        // how the remaining options are drawn. An option that is simply still on also returns
        // true, so setters run without a click and must tolerate repeated calls with the same
        // value.
        for (size_t i = 0; i < options.size(); ++i) {
            if (Toggle(int(i), current == options[i].second, options[i].first, style)) set(options[i].second);
        }
        EndRow();
    }
};

// The path must lead to an object that carries the control component itself; a missing object and
// a missing component both give false, and the caller then leaves that group's rows out.
bool HasQualityControl(const char* path) {
    Zemble::GameObject* group = Zemble::GameObject::Find(path);
    return group && group->GetComponent<QualityControlActive>();
}

// Null when no pipeline asset is set or when it is of another type, so callers must test the
// result.
VeskRenderPipelineAsset* PipelineAsset() { return dynamic_cast<VeskRenderPipelineAsset*>(Zemble::GraphicsSettings::renderPipelineAsset()); }

// The table is built on the first call and lives until the program ends, so the returned reference
// can be kept across passes.
const std::vector<std::pair<std::string, ColorRtForamt>>& Formats() {
    static const std::vector<std::pair<std::string, ColorRtForamt>> formats{{"DefaultHDR", ColorRtForamt::DefaultHDR},
                                                                            {"RGB111110Float", ColorRtForamt::RGB111110Float},
                                                                            {"ARGBHalf", ColorRtForamt::ARGBHalf},
                                                                            {"Default", ColorRtForamt::Default},
                                                                            {"RGB565", ColorRtForamt::RGB565}};
    return formats;
}

const std::vector<std::pair<std::string, RtDimensionSize>>& Resolutions() {
    static const std::vector<std::pair<std::string, RtDimensionSize>> sizes{
        {"Full", RtDimensionSize::Full},         {"Percent90", RtDimensionSize::Percent90}, {"Percent80", RtDimensionSize::Percent80},
        {"Percent70", RtDimensionSize::Percent70}, {"Percent60", RtDimensionSize::Percent60}, {"Percent50", RtDimensionSize::Percent50},
        {"Percent40", RtDimensionSize::Percent40}};
    return sizes;
}

const std::vector<std::pair<std::string, int32_t>>& Levels() {
    // The labels read high, medium, low and very low, so a larger number means lower quality.
    static const std::vector<std::pair<std::string, int32_t>> levels{{"高", 0}, {"中", 1}, {"低", 2}, {"超低", 3}};
    return levels;
}

} // namespace

void QualityDebugWindow::Reset() {
    // The cloned view itself stays in the scene; the next opening finds its blocker again, and the
    // next GUI pass rebuilds the styles.
    uiBlock = nullptr;
    headingStyle.reset();
    optionStyle.reset();
}

bool QualityDebugWindow::GameRootExists() {
    Zemble::GameObject* root = Zemble::GameObject::Find(kGameRoot);
    // One name serves twice, as the object to find and as the component it must carry, so an
    // object that merely has the name does not count.
    return root && root->GetComponent(kGameRoot);
}

// Returns the existing clone, active or not, or makes one from the template view. Null when the
// game root, its component or the template is missing, in which case opening the window does
// nothing.
Zemble::GameObject* QualityDebugWindow::GetBaseView() {
    if (!GameRootExists()) return nullptr;
    Zemble::GameObject* root = Zemble::GameObject::Find(kGameRoot);
    if (!root) return nullptr;
    if (Zemble::Transform* view = root->transform()->Find("BaseView(Clone)")) return view->gameObject();
    Zemble::Transform* original = root->transform()->Find("BaseView");
    if (!original) return nullptr;
    // The template is switched on before it is copied, and it is left on afterwards.
    if (!original->gameObject()->activeSelf()) original->gameObject()->SetActive(true);
    auto* copy = static_cast<Zemble::GameObject*>(Zemble::Object::Instantiate(original->gameObject(), root->transform()));
    if (!copy) return nullptr;
    // This name must match the lookup above and the one in CloseDebugWindow; otherwise each
    // opening would add another clone and closing would not find it.
    copy->SetName("BaseView(Clone)");
    if (auto* canvas = copy->GetComponent<Zemble::Canvas>()) canvas->SetSortingOrder(32767);
    return copy;
}

Zemble::RectTransform* QualityDebugWindow::Blocker(Zemble::GameObject* baseView) {
    Zemble::Transform* root = baseView->transform()->Find("Root");
    if (!root) return nullptr;
    Zemble::GameObject* block = nullptr;
    // A blocker from an earlier opening is reused by name, but its anchors and position are set
    // again below.
    if (Zemble::Transform* found = root->Find("UIBlock")) {
        block = found->gameObject();
    } else {
        block = Zemble::GameObject::Create("UIBlock");
        // The cast below needs the object's transform to be a RectTransform, so the component is
        // added before the transform is used.
        block->AddComponent<Zemble::RectTransform>();
        block->transform()->SetParent(root, false);
        block->AddComponent<Takrel::UIBlock>();
    }
    auto* rect = dynamic_cast<Zemble::RectTransform*>(block->transform());
    if (!rect) return nullptr;
    // With the pivot and both anchors at the parent's upper-left corner, the rectangle grows right
    // and down from there. As the anchors coincide, the size delta set in OnGUI is the blocker's
    // full size.
    const Zemble::Vector2 upperLeft(0, 1);
    rect->SetPivot(upperLeft);
    rect->SetAnchorMin(upperLeft);
    rect->SetAnchorMax(upperLeft);
    rect->SetAnchoredPosition(Zemble::Vector2(0, 0));
    return rect;
}

void QualityDebugWindow::CreateDebugWindow() {
    Zemble::GameObject* baseView = GetBaseView();
    if (!baseView) return;
    if (Zemble::Transform* root = baseView->transform()->Find("Root")) {
        // Opening twice must not add a second behaviour, which would draw the window twice in each
        // pass.
        if (!root->gameObject()->GetComponent<QualityDebugBehaivor>()) root->gameObject()->AddComponent<QualityDebugBehaivor>();
        uiBlock = Blocker(baseView);
    }
    // Needed for a clone that CloseDebugWindow switched off, since GetBaseView returns it as it
    // is.
    baseView->SetActive(true);
}

void QualityDebugWindow::CloseDebugWindow() {
    if (!GameRootExists()) return;
    Zemble::GameObject* root = Zemble::GameObject::Find(kGameRoot);
    if (!root) return;
    if (Zemble::Transform* view = root->transform()->Find("BaseView(Clone)")) view->gameObject()->SetActive(false);
}

void QualityDebugWindow::MakeStyles() {
    // Both styles are set together below, so testing one covers the other, and OnGUI may
    // dereference both once this returns.
    if (headingStyle) return;
    Zemble::GUIStyle heading = Zemble::GUI::skin().label;
    heading.fontSize = 30;
    heading.alignment = Zemble::TextAnchor::UpperLeft;
    heading.padding = Zemble::RectOffset();
    heading.fontStyle = Zemble::FontStyle::Bold;
    headingStyle = heading;
    Zemble::GUIStyle option = Zemble::GUI::skin().toggle;
    option.fontSize = 20;
    option.alignment = Zemble::TextAnchor::MiddleRight;
    option.padding.left = 22;
    option.fontStyle = Zemble::FontStyle::BoldAndItalic;
    optionStyle = option;
}

void QualityDebugWindow::OnGUI() {
    MakeStyles();
    const Zemble::GUIStyle& heading = *headingStyle;
    const Zemble::GUIStyle& option = *optionStyle;
    if (uiBlock) {
        // Sized again in each pass to follow changes of the screen: 1920 by 1080 gives a blocker
        // of 480 by 270.
        uiBlock->SetSizeDelta(Zemble::Vector2(float(Zemble::Screen::width()) / 4.0f, float(Zemble::Screen::height()) / 4.0f));
    }
    // The columns start at 0, 420 and 840. Each keeps its own y, so a group left out of the first
    // column only moves up the rows below it there.
    Column first{0, 0}, second{kColumnWidth + kColumnGap, 0}, third{2 * (kColumnWidth + kColumnGap), 0};

    // The level rows only for a scene whose group carries its quality control: the manager's
    // calls log an error for a missing one.
    if (HasQualityControl("Main/Effects")) {
        first.Heading("特效", heading);
        first.Choice<int32_t>(Levels(), SceneOptimizeMgr::GetEffectsQualityLevel(), [](int32_t l) { SceneOptimizeMgr::SetEffectsQualityLevel(l); }, option);
    }
    if (HasQualityControl("Main/Waters")) {
        first.Heading("水  ", heading);
        first.Choice<int32_t>(Levels(), SceneOptimizeMgr::GetWatersQualityLevel(), [](int32_t l) { SceneOptimizeMgr::SetWatersQualityLevel(l); }, option);
    }
    // The level rows above do not depend on the quality config; everything from here on is left
    // out without it.
    if (!QualityConfig::Instance()) return;

    VeskRenderPipelineAsset* asset = PipelineAsset();
    if (asset) {
        first.Heading("OptimizeBloom", heading);
        asset->postProcessing.optimizeBloom = first.Toggle(0, asset->postProcessing.optimizeBloom, "on", option);
        first.EndRow();
        first.Heading("BloomPyramidSize", heading);
        first.Choice<int32_t>({{"8", 8}, {"6", 6}, {"4", 4}, {"2", 2}}, asset->postProcessing.bloomPyramidSize,
                              [asset](int32_t size) { asset->postProcessing.bloomPyramidSize = size; }, option);
    }

    PipelineQualityManager& quality = PipelineQualityManager::Instance();
    // Each effect gets a heading and one row with two independent switches, the UI one at index 0
    // and the scene one at index 1.
    for (const auto& [name, flag] : std::vector<std::pair<std::string, PostProcessingFlag>>{{"Bloom", PostProcessingFlag::Bloom},
                                                                                            {"DepthField", PostProcessingFlag::DepthOfField},
                                                                                            {"ColorLut", PostProcessingFlag::ColorLut},
                                                                                            {"Distortion", PostProcessingFlag::Distortion},
                                                                                            {"AntiAliasing", PostProcessingFlag::AntiAliasing}}) {
        second.Heading(name, heading);
        // Written every pass, so opening the window pins both switches.
        quality.SetUIPostProcessingEnabled(flag, second.Toggle(0, quality.IsUIPostProcessingEnabled(flag), "ui", option));
        quality.SetPostProcessingEnabled(flag, second.Toggle(1, quality.IsPostProcessingEnabled(flag), "scene", option));
        second.EndRow();
    }

    // The formats and resolutions live in the asset's quality record; without the pipeline
    // asset there is nothing to change.
    if (!asset) return;
    // A reference to the asset's own record, so changes act on the asset at once. The setters
    // below capture it by reference, which holds because Choice calls them before it returns and
    // does not keep them.
    auto& q = asset->quality;
    third.Heading("IsHDR", heading);
    q.isHDR = third.Toggle(0, q.isHDR, "on", option);
    third.EndRow();
    third.Heading("HDRColorFormat", heading);
    third.Choice<ColorRtForamt>(Formats(), q.hdrColorFormat, [&q](ColorRtForamt f) { q.hdrColorFormat = f; }, option);
    third.Heading("ColorFormat", heading);
    third.Choice<ColorRtForamt>(Formats(), q.colorFormat, [&q](ColorRtForamt f) { q.colorFormat = f; }, option);
    third.Heading("MainCameraResolution", heading);
    third.Choice<RtDimensionSize>(Resolutions(), q.mainCameraResolution, [&q](RtDimensionSize s) { q.mainCameraResolution = s; }, option);
    third.Heading("MainCameraTransparentResolution", heading);
    third.Choice<RtDimensionSize>(Resolutions(), q.mainCameraTransparentResolution,
                                  [&q](RtDimensionSize s) { q.mainCameraTransparentResolution = s; }, option);
}
