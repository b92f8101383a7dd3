// The UI views:
// - the list's idle per-frame step (1,000 lists, nothing pending: update and late update)
//   against an empty behaviour's update and late update on as many objects (aim: within 2x);
// - a one-slot scroll of a 10,000-cell vertical grid (one cell given back, one asked for,
//   re-parented and laid out) against re-parenting and laying out one cell by hand (aim:
//   within 3x);
// - AddText of 1,000 characters (pooled pieces) against a loop asking the font for the same
//   advances (aim: within 3x).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/views/FlowLayoutGroup.h"
#include "framework/ui/views/GridView.h"
#include "framework/ui/views/RichTextGroup.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using namespace Zemble;

namespace {

constexpr int kObjects = 1000;

// The same two per-frame callbacks as the list (update and late update), doing nothing.
class EmptyUpdate : public ScriptBehaviour {
    ZEMBLE_COMPONENT(EmptyUpdate, ScriptBehaviour)
protected:
    void Update() override { benchmark::ClobberMemory(); }
    void LateUpdate() override { benchmark::ClobberMemory(); }
};

// A grid whose range check the benchmark runs directly (the scroll event's follow-up).
class SteppedGrid : public Takrel::GridView {
    ZEMBLE_COMPONENT(SteppedGrid, Takrel::GridView)
public:
    void ScrollStep() {
        refreshActive = true;
        LateUpdate();
    }
};

void BM_ListViewIdleFrame(benchmark::State& state) {
    FrameStepper frames;
    for (int i = 0; i < kObjects; ++i) GameObject::Create("List")->AddComponent<Takrel::GridView>();
    frames.Step();
    for (auto _ : state) frames.Step();
}

void BM_EmptyBehaviourFrame(benchmark::State& state) {
    FrameStepper frames;
    for (int i = 0; i < kObjects; ++i) GameObject::Create("Empty")->AddComponent<EmptyUpdate>();
    frames.Step();
    for (auto _ : state) frames.Step();
}

struct GridScene {
    FrameStepper frames;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    UI::ScrollRect* scroll = nullptr;
    SteppedGrid* grid = nullptr;
    std::vector<GameObject*> pool;

    GridScene() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("View");
        view = go->AddComponent<RectTransform>();
        view->SetParent(canvas->transform(), false);
        view->SetSizeDelta({300, 300});
        content = GameObject::Create("Content")->AddComponent<RectTransform>();
        content->SetParent(view, false);
        scroll = go->AddComponent<UI::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetViewport(view);
        scroll->movementType = UI::ScrollRect::MovementType::Unrestricted;
        grid = go->AddComponent<SteppedGrid>();
        grid->scrollDirection = Takrel::GridView::ScrollDirectionEnum::Vertical;
        grid->cellSize = {100, 100};
        grid->CellCountDel = Takrel::ListView_CellCountDelegate([] { return 10000; });
        grid->GetCellDel = Takrel::ListView_GetCellDelegate([this](int) {
            if (!pool.empty()) {
                GameObject* c = pool.back();
                pool.pop_back();
                return c;
            }
            GameObject* c = GameObject::Create("Cell");
            c->AddComponent<RectTransform>();
            return c;
        });
        grid->RecycleCellDel = Takrel::ListView_RecycleCellDelegate([this](int, GameObject* c) { pool.push_back(c); });
        grid->Reload();
        frames.Step();
    }
    // Shows the content from `top` below its top edge.
    void Show(float top) { content->SetAnchoredPosition({0, top - 0.5f * (content->rect().height - 300.0f)}); }
};

void BM_GridOneSlotScroll(benchmark::State& state) {
    GridScene scene;
    float tops[2] = {5050.0f, 5150.0f};
    int k = 0;
    scene.Show(tops[0]);
    scene.grid->ScrollStep();
    for (auto _ : state) {
        k ^= 1;
        scene.Show(tops[k]);
        scene.grid->ScrollStep();
    }
    state.counters["active"] = static_cast<double>(scene.grid->ActiveCells().size());
}

// One cell by hand: given back with its transform reset, then re-parented and laid out.
void BM_OneCellByHand(benchmark::State& state) {
    GridScene scene;
    GameObject* cell = GameObject::Create("Cell");
    auto* rt = cell->AddComponent<RectTransform>();
    rt->SetParent(scene.content, false);
    int row = 0;
    for (auto _ : state) {
        row ^= 1;
        rt->SetLocalPosition(Vector3::zero);
        rt->SetLocalRotation(Quaternion::identity);
        rt->SetLocalScale(Vector3::one);
        rt->SetParent(scene.view, false);
        rt->SetParent(scene.content, false);
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta({100, 100});
        rt->SetPivot({0, 1});
        rt->SetAnchoredPosition({0, scene.content->sizeDelta().y - 100.0f * static_cast<float>(50 + row)});
        benchmark::DoNotOptimize(rt);
    }
}

struct TextScene {
    FrameStepper frames;
    Font* font = nullptr;
    Takrel::RichTextGroup* rich = nullptr;
    UI::Text* prefab = nullptr;
    std::string text;

    TextScene() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("Rich");
        go->AddComponent<RectTransform>()->SetParent(canvas->transform(), false);
        auto* flow = go->AddComponent<Takrel::FlowLayoutGroup>();
        flow->workingRowWidth = 1e9f;
        GameObject* t = GameObject::Create("Template");
        t->AddComponent<RectTransform>()->SetParent(canvas->transform(), false);
        prefab = t->AddComponent<UI::Text>();
        font = Font::builtin();
        prefab->SetFont(font);
        rich = go->AddComponent<Takrel::RichTextGroup>();
        rich->textPrefab = prefab;
        Takrel::RichTextGroup::SetPool(GameObject::Create("Pool")->transform(), nullptr);
        for (int i = 0; i < 1000; ++i) text.push_back(static_cast<char>('a' + i % 26));
    }
    ~TextScene() { Takrel::RichTextGroup::ClearPool(); }
};

void BM_AddText1000Characters(benchmark::State& state) {
    TextScene scene;
    for (auto _ : state) {
        scene.rich->AddText(scene.text);
        scene.rich->Clear();
    }
}

void BM_FontAdvances1000Characters(benchmark::State& state) {
    TextScene scene;
    const std::u16string chars(scene.text.begin(), scene.text.end());
    const int size = scene.prefab->fontSize();
    for (auto _ : state) {
        scene.font->RequestCharactersInTexture(chars, size);
        int width = 0;
        for (char16_t c : chars) {
            CharacterInfo info;
            scene.font->GetCharacterInfo(c, info, size);
            width += info.advance;
        }
        benchmark::DoNotOptimize(width);
    }
}

} // namespace

ZEMBLE_REGISTER_COMPONENT(EmptyUpdate)
ZEMBLE_REGISTER_COMPONENT(SteppedGrid)

BENCHMARK(BM_ListViewIdleFrame);
BENCHMARK(BM_EmptyBehaviourFrame);
BENCHMARK(BM_GridOneSlotScroll);
BENCHMARK(BM_OneCellByHand);
BENCHMARK(BM_AddText1000Characters);
BENCHMARK(BM_FontAdvances1000Characters);
