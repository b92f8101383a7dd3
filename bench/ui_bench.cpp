// The UI mesh streams: 6,000 vertices (1,500 quads) streamed out of a VertexHelper and back in
// as a triangle stream, as a mesh effect does, against memcpy of the same vertex bytes, both
// measured in the same run (aim: within 2x).
// Text layout: a 200-unit text with tags laid out by the generator (glyphs already in the
// atlas) against a loop writing four vertices per unit from precomputed advances (aim: within
// 4x).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/engine/assets/Font.h"
#include "platform/ui/TextGenerator.h"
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

} // namespace

BENCHMARK(TextLayout);
BENCHMARK(TextLoopBaseline);
BENCHMARK(StreamOutAndIn);
BENCHMARK(MemcpyBaseline);
