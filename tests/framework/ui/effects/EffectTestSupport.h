#pragma once
// Pieces of the UI effect tests: hand-made quad streams in the text and image corner orders,
// the stream a graphic builds, and the effect shader the materials are made on.
#include <vector>

#include "platform/engine/assets/Shader.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIVertex.h"
#include "platform/ui/VertexHelper.h"

namespace EffectTests {

// n quads of 10 x 10 side by side from x = 0 (quad i from 10i to 10i + 10, y 0 to 10), each
// streamed a, b, c, c, d, a: a text's corners run top-left, top-right, bottom-right,
// bottom-left; an image's bottom-left, top-left, top-right, bottom-right.
inline std::vector<Zemble::UIVertex> Quads(int n, bool text) {
    std::vector<Zemble::UIVertex> out;
    for (int i = 0; i < n; ++i) {
        float x0 = 10.0f * i, x1 = x0 + 10.0f;
        Zemble::Vector3 tl(x0, 10, 0), tr(x1, 10, 0), br(x1, 0, 0), bl(x0, 0, 0);
        Zemble::Vector3 corners[4] = {tl, tr, br, bl};
        if (!text) {
            corners[0] = bl;
            corners[1] = tl;
            corners[2] = tr;
            corners[3] = br;
        }
        const int order[6] = {0, 1, 2, 2, 3, 0};
        for (int k : order) {
            Zemble::UIVertex v;
            v.position = corners[k];
            v.uv0 = Zemble::Vector4(corners[k].x / 100.0f, corners[k].y / 100.0f, 0, 0);
            out.push_back(v);
        }
    }
    return out;
}

// The triangle stream the graphic builds now, its mesh effects included.
inline std::vector<Zemble::UIVertex> Stream(Zemble::UI::Graphic* graphic) {
    Zemble::VertexHelper vh;
    graphic->PopulateMesh(vh);
    std::vector<Zemble::UIVertex> out;
    vh.GetUIVertexStream(out);
    return out;
}

// The effect shader is an asset outside the host: each test that makes materials names one.
inline Zemble::Shader* EffectShader() {
    if (Zemble::Shader* s = Zemble::Shader::Find("UI/Effect")) return s;
    return Zemble::Shader::Create("UI/Effect");
}

} // namespace EffectTests
