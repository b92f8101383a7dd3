// Text as scripts and bundles give it to the UI, through the effects that read it: letter
// spacing (rich-text tags, laid-out lines, visible characters) and text expansion (lines,
// skipped gaps). The first byte picks alignment, rich text, spacing, skips and the box height.
#include <memory>

#include "framework/ui/effects/UILetterSpacing.h"
#include "framework/ui/effects/UITextExpand.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/assets/Font.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VertexHelper.h"

namespace {
std::unique_ptr<Zemble::FrameStepper> engine;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    engine = std::make_unique<Zemble::FrameStepper>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 2048) return 0;
    if (!engine) LLVMFuzzerInitialize(nullptr, nullptr);
    const std::uint8_t switches = data[0];
    Zemble::GameObject* go = Zemble::GameObject::Create("Text");
    go->AddComponent<Zemble::RectTransform>()->SetSizeDelta(Zemble::Vector2(120.0f, (switches & 0x40) ? 30.0f : 300.0f));
    auto* text = go->AddComponent<Zemble::UI::Text>();
    text->SetFont(Zemble::Font::builtin());
    text->SetFontSize(16);
    text->SetAlignment(static_cast<Zemble::TextAnchor>((switches & 0x0F) % 9));
    text->SetSupportRichText((switches & 0x10) != 0);
    text->SetText(FuzzSupport::Text(data + 1, size - 1));
    go->AddComponent<Takrel::UILetterSpacing>()->SetSpacing((switches & 0x20) ? -0.2f : 0.3f);
    auto* expand = go->AddComponent<Takrel::UITextExpand>();
    expand->fitWidth = (switches & 0x80) ? -1.0f : 400.0f;
    if (switches & 0x40) expand->skips = {1, -1, 1000, -1000};
    Zemble::VertexHelper vh;
    text->PopulateMesh(vh);
    Zemble::Object::DestroyImmediate(go);
    return 0;
}
