// UI variables and text binders:
// - 1,000 SetInteger calls that change nothing, on a variable with three subscribers, against a
//   plain loop comparing 1,000 int64 values (aim: within 3x);
// - a text binder's refresh of "{0} / {1}" after a parameter changed, against FormatList with
//   the same arguments (aim: within 1.5x).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/ui/binding/UIVariableBindText.h"
#include "framework/ui/binding/UIVariableTable.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/Text.h"

using namespace Takrel;

namespace {

// One benchmark iteration covers this many calls, so a reported time is for 1,000 calls and not
// for one.
constexpr int kCalls = 1000;

struct Sink {
    int calls = 0;
    void Hit() { ++calls; }
};

// The variable already holds 42 and each value passed in is 42, so the loop times only the path on
// which nothing changes.
void BM_UnchangedSetInteger(benchmark::State& state) {
    UIVariable variable;
    variable.type = UIVariableType::Integer;
    variable.integerValue = 42;
    Sink sinks[3];
    // Taken by reference because each delegate is bound to the address of its own array element; a
    // copy would bind it to a loop variable that is gone after the round.
    for (Sink& s : sinks) variable.OnValueChanged.Add(Zemble::Delegate<void()>::FromMember(&s, &Sink::Hit));
    std::vector<std::int64_t> values(kCalls, 42);
    for (auto _ : state) {
        for (std::int64_t v : values) variable.SetInteger(v);
        benchmark::DoNotOptimize(variable.integerValue);
    }
}

void BM_PlainInt64Compare(benchmark::State& state) {
    std::int64_t stored = 42;
    std::vector<std::int64_t> values(kCalls, 42);
    int changes = 0;
    for (auto _ : state) {
        for (std::int64_t v : values) {
            // Makes the compiler treat stored as possibly changed before each comparison. Without
            // it the 1,000 comparisons could be folded into far fewer.
            benchmark::DoNotOptimize(stored);
            if (stored != v) {
                stored = v;
                ++changes;
            }
        }
        benchmark::DoNotOptimize(changes);
    }
}

void BM_TextBinderRefresh(benchmark::State& state) {
    Zemble::FrameStepper frames;
    auto* root = Zemble::GameObject::Create("Root");
    // The table's variables and the binder's format and names are filled in while the root is
    // inactive, so they are complete when it is activated.
    root->SetActive(false);
    auto* table = root->AddComponent<UIVariableTable>();
    for (const char* name : {"Hp", "MaxHp"}) {
        auto v = UIVariable::New();
        v->name = name;
        v->type = UIVariableType::Integer;
        table->variables.push_back(v);
    }
    auto* label = Zemble::GameObject::Create("Label");
    label->transform()->SetParent(root->transform(), false);
    label->AddComponent<Zemble::UI::Text>();
    auto* bind = label->AddComponent<UIVariableBindText>();
    bind->format = "{0} / {1}";
    bind->paramBinds = {"Hp", "MaxHp"};
    root->SetActive(true);
    // Looked up once outside the loop, which keeps the search by name out of the measured time.
    auto hp = table->FindVariable("Hp");
    table->FindVariable("MaxHp")->SetInteger(100);
    std::int64_t i = 0;
    for (auto _ : state) {
        // The increment comes first, so the values go 10, 11, 10 and so on. Each call therefore
        // differs from the stored value and counts as a change; a constant would measure the
        // unchanged path instead.
        hp->SetInteger(++i & 1 ? 10 : 11);
    }
    // Runs while frames still exists, since a local is destroyed only at the end of the function.
    Zemble::Object::DestroyImmediate(root);
}

// Alternates 10 and 11 against a fixed 100 just as the binder benchmark does, giving "10 / 100"
// and "11 / 100".
void BM_FormatListSameArguments(benchmark::State& state) {
    std::string text;
    std::int64_t i = 0;
    for (auto _ : state) {
        // The arguments on the stack: a list on the heap is not part of formatting.
        const Zemble::FormatArg args[] = {Zemble::FormatArg(static_cast<std::int64_t>(++i & 1 ? 10 : 11)),
                                          Zemble::FormatArg(static_cast<std::int64_t>(100))};
        text = Zemble::FormatList("{0} / {1}", std::span<const Zemble::FormatArg>(args));
        benchmark::DoNotOptimize(text.data());
    }
}

} // namespace

// The first two and the last two registrations are pairs. No ratio counter is set here, so the
// aims are checked by comparing the two reported times.
BENCHMARK(BM_UnchangedSetInteger);
BENCHMARK(BM_PlainInt64Compare);
BENCHMARK(BM_TextBinderRefresh);
BENCHMARK(BM_FormatListSameArguments);
