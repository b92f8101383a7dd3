#pragma once
// One entry of a canvas's draw list: a mesh in world space with what the pipeline needs to draw
// it (material, texture, colour, clip rectangle, stencil state), or a mask's pop that clears
// its stencil bit after the masked children.
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/ui/UIVertex.h"

namespace Zemble {

class CanvasRenderer;

struct UIDrawItem {
    const CanvasRenderer* renderer = nullptr;
    std::vector<UIVertex> vertices;  // world space
    std::vector<int> indices;
    Material* material = nullptr;
    Texture* texture = nullptr;
    // The renderer's colour with the canvas groups' alpha multiplied in.
    Color color = Color::white;
    bool hasClip = false;
    Rect clipRect;  // in the root canvas's space
    // From the material's "_Stencil", "_StencilComp", "_StencilOp", "_StencilReadMask",
    // "_StencilWriteMask" and "_ColorMask"; comparison 0 means no stencil test.
    int stencilRef = 0;
    int stencilComp = 0;
    int stencilOp = 0;
    int stencilReadMask = 255;
    int stencilWriteMask = 255;
    int colorMask = 15;
    bool pop = false;
};

} // namespace Zemble
