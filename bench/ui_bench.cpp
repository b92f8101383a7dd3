// The UI mesh streams: 6,000 vertices (1,500 quads) streamed out of a VertexHelper and back in
// as a triangle stream, as a mesh effect does, against memcpy of the same vertex bytes, both
// measured in the same run (aim: within 2x).
// Text layout: a 200-unit text with tags laid out by the generator (glyphs already in the
// atlas) against a loop writing four vertices per unit from precomputed advances (aim: within
// 4x).
// Ray casts: EventSystem::RaycastAll over 2,000 target images in 10 overlay canvases against a
// plain loop of rectangle tests over the same rectangles (aim: within 3x).
// Layout: rebuilding a vertical group of 200 children against a plain loop placing the same 200
// rectangles (aim: within 5x).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/engine/assets/Font.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/TextGenerator.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/VertexHelper.h"

using namespace Zemble;

namespace {

constexpr int kQuads = 1500;

VertexHelper MakeHelper() {
    VertexHelper vh;
    for (int i = 0; i < kQuads; ++i) {
        UIVertex q[4];
        for (int k = 0; k < 4; ++k) q[k].position = Vector3(float(i), float(k), 0);
        vh.AddUIVertexQuad(q);
    }
    return vh;
}

void StreamOutAndIn(benchmark::State& state) {
    VertexHelper source = MakeHelper();
    std::vector<UIVertex> stream;
    VertexHelper target;
    for (auto _ : state) {
        source.GetUIVertexStream(stream);
        target.Clear();
        target.AddUIVertexTriangleStream(stream);
        benchmark::DoNotOptimize(target.currentVertCount());
    }
    state.counters["vertices"] = static_cast<double>(stream.size());
}

// The same bytes moved twice with memcpy: the stream (9,000 vertices) out, then back in.
void MemcpyBaseline(benchmark::State& state) {
    std::vector<UIVertex> from(kQuads * 6), middle(kQuads * 6), to(kQuads * 6);
    for (auto _ : state) {
        std::memcpy(middle.data(), from.data(), from.size() * sizeof(UIVertex));
        std::memcpy(to.data(), middle.data(), middle.size() * sizeof(UIVertex));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// 200 UTF-16 units: words, spaces and b / color tags.
std::string TaggedText() {
    std::string s;
    while (s.size() < 200) s += "<b>bold</b> <color=#ff8800>tint</color> word ";
    s.resize(200);
    return s;
}

TextGenerationSettings TextSettings() {
    TextGenerationSettings settings;
    settings.font = Font::builtin();
    settings.fontSize = 18;
    settings.generationExtents = Vector2(400, 400);
    return settings;
}

void TextLayout(benchmark::State& state) {
    std::string text = TaggedText();
    TextGenerationSettings settings = TextSettings();
    TextGenerator generator;
    generator.Populate(text, settings); // glyphs into the atlas
    for (auto _ : state) {
        generator.Invalidate();
        generator.Populate(text, settings);
        benchmark::DoNotOptimize(generator.verts().data());
    }
    state.counters["units"] = static_cast<double>(generator.characterCount());
}

// Four vertices per unit at a pen moved by advances read beforehand.
void TextLoopBaseline(benchmark::State& state) {
    std::u16string units = TextGenerator::ToUTF16(TaggedText());
    Font* font = Font::builtin();
    font->RequestCharactersInTexture(units, 18);
    std::vector<CharacterInfo> infos(units.size());
    for (size_t i = 0; i < units.size(); ++i) font->GetCharacterInfo(units[i], infos[i], 18);
    std::vector<UIVertex> verts;
    for (auto _ : state) {
        verts.clear();
        float x = 0;
        for (const CharacterInfo& ci : infos) {
            UIVertex v;
            v.position = Vector3(x + ci.minX, float(ci.maxY), 0);
            v.uv0 = Vector4(ci.uvTopLeft.x, ci.uvTopLeft.y, 0, 0);
            verts.push_back(v);
            v.position.x = x + ci.maxX;
            v.uv0 = Vector4(ci.uvTopRight.x, ci.uvTopRight.y, 0, 0);
            verts.push_back(v);
            v.position.y = float(ci.minY);
            v.uv0 = Vector4(ci.uvBottomRight.x, ci.uvBottomRight.y, 0, 0);
            verts.push_back(v);
            v.position.x = x + ci.minX;
            v.uv0 = Vector4(ci.uvBottomLeft.x, ci.uvBottomLeft.y, 0, 0);
            verts.push_back(v);
            x += float(ci.advance);
        }
        benchmark::DoNotOptimize(verts.data());
    }
}

using Clock = std::chrono::steady_clock;

double Ns(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

RectTransform* AddRect(Transform* parent, Vector2 size, Vector2 position) {
    GameObject* go = GameObject::Create("Rect");
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(parent, false);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

void BM_RaycastAllAgainstRectLoop(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    FrameStepper frames;
    Screen::SetResolution(1000, 1000);
    std::vector<RectTransform*> rects;
    for (int c = 0; c < 10; ++c) {
        GameObject* go = GameObject::Create("Canvas");
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetSortingOrder(c);
        go->AddComponent<UI::GraphicRaycaster>();
        // 200 images of 50 x 50 on a 20 x 10 grid, shifted per canvas so a few overlap the point.
        for (int i = 0; i < 200; ++i) {
            Vector2 position(float(i % 20) * 50 - 475 + float(c) * 3, float(i / 20) * 50 - 225 + float(c) * 3);
            RectTransform* rt = AddRect(canvas->rectTransform(), {50, 50}, position);
            rt->gameObject()->AddComponent<UI::Image>();
            rects.push_back(rt);
        }
    }
    GameObject* systemObject = GameObject::Create("EventSystem");
    auto* system = systemObject->AddComponent<EventSystems::EventSystem>();
    Canvas::ForceUpdateCanvases();
    EventSystems::PointerEventData data(system);
    data.position = Vector2(512, 512);
    std::vector<EventSystems::RaycastResult> results;
    Clock::duration castTime{}, loopTime{};
    int hits = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        system->RaycastAll(data, results);
        auto t1 = Clock::now();
        int inside = 0;
        for (RectTransform* rt : rects) inside += RectTransformUtility::RectangleContainsScreenPoint(rt, data.position, nullptr) ? 1 : 0;
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(inside);
        hits = static_cast<int>(results.size());
        castTime += t1 - t0;
        loopTime += t2 - t1;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["hits"] = hits;
    state.counters["raycast_us"] = Ns(castTime) / n / 1000;
    state.counters["loop_us"] = Ns(loopTime) / n / 1000;
    state.counters["ratio"] = Ns(loopTime) > 0 ? Ns(castTime) / Ns(loopTime) : 0;  // aim: under 3
    Screen::Reset();
}

void BM_VerticalGroupRebuildAgainstPlainPlacement(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    FrameStepper frames;
    Screen::SetResolution(1000, 5000);
    GameObject* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    RectTransform* groupRect = AddRect(canvas->rectTransform(), {300, 4400}, {});
    auto* group = groupRect->gameObject()->AddComponent<UI::VerticalLayoutGroup>();
    group->SetSpacing(2);
    group->SetChildForceExpandHeight(false);
    std::vector<RectTransform*> children;
    for (int i = 0; i < 200; ++i) {
        RectTransform* child = AddRect(groupRect, {100, 20}, {});
        child->gameObject()->AddComponent<UI::LayoutElement>()->SetPreferredHeight(20);
        children.push_back(child);
    }
    Canvas::ForceUpdateCanvases();
    Clock::duration rebuildTime{}, loopTime{};
    float wobble = 0;
    for (auto _ : state) {
        // Both move every rectangle each round: the same numbers twice would change nothing.
        wobble = wobble == 0 ? 1.0f : 0.0f;
        group->SetSpacing(2 + wobble);
        auto t0 = Clock::now();
        UI::LayoutRebuilder::ForceRebuildLayoutImmediate(groupRect);
        auto t1 = Clock::now();
        float y = 0;
        for (RectTransform* rt : children) {
            rt->SetAnchorMin(Vector2::up);
            rt->SetAnchorMax(Vector2::up);
            rt->SetSizeDelta({300, 20});
            rt->SetAnchoredPosition({150, -y - 10 - wobble});
            y += 22;
        }
        auto t2 = Clock::now();
        rebuildTime += t1 - t0;
        loopTime += t2 - t1;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["rebuild_us"] = Ns(rebuildTime) / n / 1000;
    state.counters["loop_us"] = Ns(loopTime) / n / 1000;
    state.counters["ratio"] = Ns(loopTime) > 0 ? Ns(rebuildTime) / Ns(loopTime) : 0;  // aim: under 5
    Screen::Reset();
}

} // namespace

BENCHMARK(BM_RaycastAllAgainstRectLoop);
BENCHMARK(BM_VerticalGroupRebuildAgainstPlainPlacement);
BENCHMARK(TextLayout);
BENCHMARK(TextLoopBaseline);
BENCHMARK(StreamOutAndIn);
BENCHMARK(MemcpyBaseline);
