#include "framework/ui/effects/UIDepthEffect.h"

#include <algorithm>

#include "framework/core/ComponentExtensions.h"
#include "framework/ui/effects/UIMaterialEffect.h"
#include "platform/ui/Text.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIDepthEffect, ZEMBLE_FIELD(effectColor), ZEMBLE_FIELD(directionAndDepth),
                          ZEMBLE_FIELD(depthPerspectiveStrength), ZEMBLE_FIELD(onlyInitialCharactersGenerateDepth),
                          ZEMBLE_FIELD(useGraphicAlpha))

namespace Takrel {

void UIDepthEffect::ApplyShadowZeroAlloc(std::vector<Zemble::UIVertex>& list, const Zemble::Color32& color, int start,
                                         int end, float x, float y, float factor) const {
    const Zemble::Vector2 s = depthPerspectiveStrength;
    for (int i = start; i < end; ++i) {
        list.push_back(list[static_cast<std::size_t>(i)]);
        Zemble::UIVertex& v = list[static_cast<std::size_t>(i)];
        float nx = v.position.x + x * factor;
        if (s.x != 0.0f) nx -= s.x * factor * (UIEffectMath::Ratio(nx - topLeftPos.x, overallTextSize.x) - 0.5f);
        float ny = v.position.y + y * factor;
        if (s.y != 0.0f) ny += s.y * factor * (UIEffectMath::Ratio(topLeftPos.y - ny, overallTextSize.y) - 0.5f);
        v.position.x = nx;
        v.position.y = ny;
        std::uint8_t alpha = UIEffectMath::Alpha(v.color.a, color.a, useGraphicAlpha);
        v.color = Zemble::Color32(color.r, color.g, color.b, alpha);
    }
}

std::vector<Zemble::UIVertex>* UIDepthEffect::Modify(std::vector<Zemble::UIVertex>& list) {
    const std::size_t n = list.size();
    std::vector<Zemble::UIVertex>* w = &list;
    std::size_t own = n;
    if (onlyInitialCharactersGenerateDepth) {
        if (Zemble::UI::Text* t = text()) {
            std::size_t visible = static_cast<std::size_t>(std::max(0, t->cachedTextGenerator().characterCountVisible()));
            if (visible * 6 <= n) own = visible * 6;
        }
        working_.assign(list.end() - static_cast<std::ptrdiff_t>(own), list.end());
        w = &working_;
    }
    if (w->empty()) return nullptr;

    const Zemble::Vector2 s = depthPerspectiveStrength;
    if (s.x != 0.0f || s.y != 0.0f) {
        topLeftPos = Zemble::Vector2(w->front().position.x, w->front().position.y);
        bottomRightPos = Zemble::Vector2(w->back().position.x, w->back().position.y);
        for (const Zemble::UIVertex& v : *w) {
            topLeftPos.x = std::min(topLeftPos.x, v.position.x);
            topLeftPos.y = std::max(topLeftPos.y, v.position.y);
            bottomRightPos.x = std::max(bottomRightPos.x, v.position.x);
            bottomRightPos.y = std::min(bottomRightPos.y, v.position.y);
        }
        overallTextSize = Zemble::Vector2(bottomRightPos.x - topLeftPos.x, topLeftPos.y - bottomRightPos.y);
    }

    const int k = static_cast<int>(w->size());
    const std::size_t total = static_cast<std::size_t>(k) * 5 + (w == &list ? 0 : n);
    if (w->capacity() < total) w->reserve(total);
    const Zemble::Color32 c = UIEffectMath::ToColor32(effectColor);
    const float dx = directionAndDepth.x, dy = directionAndDepth.y;
    ApplyShadowZeroAlloc(*w, c, 0, k, dx, dy, 0.25f);
    ApplyShadowZeroAlloc(*w, c, k, 2 * k, dx, dy, 0.5f);
    ApplyShadowZeroAlloc(*w, c, 2 * k, 3 * k, dx, dy, 0.75f);
    ApplyShadowZeroAlloc(*w, c, 3 * k, 4 * k, dx, dy, 1.0f);

    if (w != &list) {
        w->resize(w->size() - static_cast<std::size_t>(k));
        w->insert(w->end(), list.begin(), list.end());
    }
    if (ComponentExtensions::HasComponent<UIMaterialEffect>(this)) {
        const std::size_t layers = w->size() - n;
        for (std::size_t i = 0; i < layers; ++i) (*w)[i].uv1 = Zemble::Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    }
    return w;
}

} // namespace Takrel
