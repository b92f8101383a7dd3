// Localisation look-ups and the 3D display's pre-cull walk:
// - GetString over a 5,000-entry catalog against std::unordered_map<std::string,
//   std::string>::find of the same keys (aim: within 1.5x);
// - a three-form plural look-up against the same rule written in C++ plus a map find (aim:
//   within 3x);
// - the display camera's pre-cull walk of a 200-node model against a plain recursive walk of its
//   transforms (aim: within 3x).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/ui/display/UI3DDisplayCamera.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/gettext/MoCatalog.h"

namespace {

constexpr int kEntries = 5000;
// Examples: 1 and 21 give form 0, 22 gives 1, and 11, 12 and 5 give 2. BM_CppRulePlusMapFind
// repeats this rule in C++, so a change here must be made there too.
constexpr const char* kRule = "(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)";

// Writes the low byte first, whatever the host's byte order. It overwrites four existing bytes, so
// b must already reach at least to at + 4.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// A little-endian MO image of the given (original, translation) pairs.
std::vector<uint8_t> BuildMo(const std::vector<std::pair<std::string, std::string>>& pairs) {
    const size_t n = pairs.size();
    // 28 header bytes, then two tables of 8 bytes per entry; for 5,000 entries the strings start
    // at 80,028. Header fields not set below stay zero.
    std::vector<uint8_t> b(28 + 16 * n);
    Put32(b, 0, 0x950412de);
    Put32(b, 8, static_cast<uint32_t>(n));
    Put32(b, 12, 28);
    // The translation table follows the table of originals: with 5,000 entries it starts at
    // 40,028.
    Put32(b, 16, static_cast<uint32_t>(28 + 8 * n));
    // Returns an offset rather than a pointer, because appending can move the buffer.
    auto add = [&b](const std::string& s) {
        size_t at = b.size();
        b.insert(b.end(), s.begin(), s.end());
        b.push_back(0);
        return at;
    };
    for (size_t i = 0; i < n; ++i) {
        size_t o = add(pairs[i].first), t = add(pairs[i].second);
        // The length leaves out the closing zero byte added above but counts zero bytes inside the
        // string, which is how several plural forms fit in one entry.
        Put32(b, 28 + 8 * i, static_cast<uint32_t>(pairs[i].first.size()));
        Put32(b, 32 + 8 * i, static_cast<uint32_t>(o));
        Put32(b, 28 + 8 * n + 8 * i, static_cast<uint32_t>(pairs[i].second.size()));
        Put32(b, 32 + 8 * n + 8 * i, static_cast<uint32_t>(t));
    }
    return b;
}

// Yields the same list on each call, so keys made separately match the stored entries. The keys
// differ only after a shared prefix of 15 characters.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kEntries; ++i) keys.push_back("message number " + std::to_string(i));
    return keys;
}

void BM_MoGetString5000(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string& k : Keys()) pairs.emplace_back(k, "translated " + k);
    auto catalog = Zemble::Gettext::MoCatalog::Parse(BuildMo(pairs));
    std::vector<std::string> keys = Keys();
    size_t i = 0;
    for (auto _ : state) {
        std::string_view found = catalog.GetString(keys[i]);
        benchmark::DoNotOptimize(found.data());
        // Wraps by comparison, which keeps a division out of the timed loop.
        if (++i == keys.size()) i = 0;
    }
}

void BM_UnorderedMapFind5000(benchmark::State& state) {
    std::unordered_map<std::string, std::string> map;
    for (const std::string& k : Keys()) map.emplace(k, "translated " + k);
    std::vector<std::string> keys = Keys();
    size_t i = 0;
    for (auto _ : state) {
        auto it = map.find(keys[i]);
        // Needs no check against end(), as each key searched for was also inserted.
        benchmark::DoNotOptimize(it->second.data());
        if (++i == keys.size()) i = 0;
    }
}

void BM_MoPluralThreeForms(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> pairs;
    pairs.emplace_back("", std::string("Plural-Forms: nplurals=3; plural=") + kRule + ";\n");
    // The zero is appended as a char, because a "\0" literal would add nothing. Key 0 becomes
    // "message number 0", a zero byte, then "message number 0s"; its three translations are joined
    // the same way in form order.
    for (const std::string& k : Keys()) pairs.emplace_back(k + '\0' + k + "s", "one " + k + '\0' + "few " + k + '\0' + "many " + k);
    auto catalog = Zemble::Gettext::MoCatalog::Parse(BuildMo(pairs));
    std::vector<std::string> keys = Keys(), plurals;
    for (const std::string& k : keys) plurals.push_back(k + "s");
    size_t i = 0;
    int64_t n = 0;
    for (auto _ : state) {
        std::string_view found = catalog.GetPluralString(keys[i], plurals[i], n);
        benchmark::DoNotOptimize(found.data());
        if (++i == keys.size()) i = 0;
        // 7 and 1000 share no factor, so all counts from 0 to 999 come up before one repeats. The
        // start 0, 7, 14, 21 gives forms 2, 2, 2, 0.
        n = (n + 7) % 1000;
    }
}

void BM_CppRulePlusMapFind(benchmark::State& state) {
    std::unordered_map<std::string, std::vector<std::string>> map;
    for (const std::string& k : Keys()) map.emplace(k, std::vector<std::string>{"one " + k, "few " + k, "many " + k});
    std::vector<std::string> keys = Keys();
    size_t i = 0;
    uint64_t n = 0;
    for (auto _ : state) {
        // The result is 0, 1 or 2, so it always fits the three-element vectors built above.
        uint64_t form = (n % 10 == 1 && n % 100 != 11) ? 0 : (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20)) ? 1 : 2;
        auto it = map.find(keys[i]);
        benchmark::DoNotOptimize(it->second[form].data());
        if (++i == keys.size()) i = 0;
        n = (n + 7) % 1000;
    }
}

// 200 nodes: a root with 9 branches of 22, every other node with a renderer.
Zemble::GameObject* MakeModel() {
    auto* root = Zemble::GameObject::Create("Model");
    int made = 1;
    for (int b = 0; b < 9; ++b) {
        Zemble::Transform* parent = root->transform();
        for (int d = 0; d < 22 && made < 200; ++d, ++made) {
            auto* node = Zemble::GameObject::Create("Node");
            node->transform()->SetParent(parent, false);
            // made keeps counting across branches, and as a branch has an even 22 nodes, each one
            // starts on an odd number and gets 11 renderers.
            if (made % 2) node->AddComponent<Zemble::MeshRenderer>();
            // After every third node the parent goes back to the branch's first node, which keeps
            // the tree at most four levels below the root. GetChild(b) finds that node because
            // each branch adds exactly one direct child to the root.
            parent = d % 3 == 2 ? root->transform()->GetChild(b) : node->transform();
        }
    }
    return root;
}

void BM_PreCullWalk200(benchmark::State& state) {
    Zemble::FrameStepper frames;
    Zemble::GameObject* model = MakeModel();
    auto* camera = Zemble::GameObject::Create("Camera")->AddComponent<Takrel::UI3DDisplayCamera>();
    camera->SetDisplayLayer(5);
    camera->SetDisplayObject(model);
    camera->OnPreCull();  // the take-over: records are made once
    for (auto _ : state) camera->OnPreCull();
    state.counters["nodes"] = static_cast<double>(camera->cache().size());
    // The camera lets go of the model before either is destroyed; the node count is read ahead of
    // this, while the model is still set.
    camera->SetDisplayObject(nullptr);
    Zemble::Object::DestroyImmediate(camera->gameObject());
    Zemble::Object::DestroyImmediate(model);
}

// Counts t itself plus its active descendants, so a leaf gives 1. An inactive child is skipped
// with everything below it; t's own active state is not tested.
int Walk(Zemble::Transform* t) {
    int count = 1;
    for (int i = 0; i < t->childCount(); ++i) {
        Zemble::Transform* child = t->GetChild(i);
        if (child->gameObject()->activeSelf()) count += Walk(child);
    }
    return count;
}

void BM_PlainRecursiveWalk200(benchmark::State& state) {
    Zemble::FrameStepper frames;
    Zemble::GameObject* model = MakeModel();
    // Passing the count on keeps the compiler from dropping the walk.
    for (auto _ : state) benchmark::DoNotOptimize(Walk(model->transform()));
    Zemble::Object::DestroyImmediate(model);
}

} // namespace

BENCHMARK(BM_MoGetString5000);
BENCHMARK(BM_UnorderedMapFind5000);
BENCHMARK(BM_MoPluralThreeForms);
BENCHMARK(BM_CppRulePlusMapFind);
BENCHMARK(BM_PreCullWalk200);
BENCHMARK(BM_PlainRecursiveWalk200);
