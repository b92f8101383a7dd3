/*
 * Feeds the bevel to the shader by two routes. Refresh writes colours, modes, offset and the on
 * flag into the material key of the object's UIMaterialEffect; it runs on waking, enabling,
 * disabling and on a changed setting. Modify works on the mesh and stores two texture directions
 * per quad in the tangents.
 */
#include "framework/ui/effects/UIInnerBevel.h"

#include <cmath>

#include "framework/core/ComponentExtensions.h"

ZEMBLE_REGISTER_COMPONENT_WITH(Takrel::UIInnerBevel, (Zemble::ComponentOptions().DisallowMultiple().Requires<Takrel::UIMaterialEffect>()),
                               ZEMBLE_FIELD(highlightColor), ZEMBLE_FIELD(highlightColorMode), ZEMBLE_FIELD(shadowColor),
                               ZEMBLE_FIELD(shadowColorMode), ZEMBLE_FIELD(bevelDirectionAndDepth))

namespace Takrel {

namespace {

// A difference of texture coordinates as a unit vector; too short a one gives zero.
Zemble::Vector4 Direction(const Zemble::Vector4& to, const Zemble::Vector4& from) {
    Zemble::Vector4 d(to.x - from.x, to.y - from.y, to.z - from.z, to.w - from.w);
    float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
    // Written as a negated test so that a NaN length also gives zero.
    if (!(length > 1e-5f)) return Zemble::Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    return Zemble::Vector4(d.x / length, d.y / length, d.z / length, d.w / length);
}

void MarkBevelled(Zemble::UIVertex& v, const Zemble::Vector4& tangent) {
    v.tangent = tangent;
    // An almost zero uv1 is replaced by (1, 1, 0, 0); one that already carries values is kept.
    const Zemble::Vector4& uv = v.uv1;
    if (uv.x * uv.x + uv.y * uv.y + uv.z * uv.z + uv.w * uv.w < UIEffectMath::kSameEpsilon)
        v.uv1 = Zemble::Vector4(1.0f, 1.0f, 0.0f, 0.0f);
}

} // namespace

void UIInnerBevel::Awake() { Refresh(); }

void UIInnerBevel::OnEnable() {
    UIMeshEffect::OnEnable();
    Refresh();
}

void UIInnerBevel::OnDisable() {
    // The key must be written on disabling too, or the shared material would keep the bevel
    // switched on.
    UIMeshEffect::OnDisable();
    Refresh();
}

// A destroyed bevel takes its bevel out of the key (its enabled flag may still be set).
void UIInnerBevel::OnDestroy() {
    if (materialEffect) WriteKey(false);
}

void UIInnerBevel::Refresh() {
    // Found (or added) once, then kept: a holder that died with its object is not added again.
    if (materialEffect.instanceId() == 0) materialEffect = ComponentExtensions::GetOrAddComponent<UIMaterialEffect>(this);
    if (materialEffect) WriteKey(enabled());
}

// Dereferences materialEffect, so callers check first that it is alive.
void UIInnerBevel::WriteKey(bool on) {
    // Changes a copy of the whole key, which keeps what other effects have set.
    UIEffectMaterialKey key = materialEffect->MaterialKey();
    key.EnableInnerBevel = on;
    key.HighlightColor = highlightColor;
    key.HighlightColorMode = highlightColorMode;
    key.ShadowColor = shadowColor;
    key.ShadowColorMode = shadowColorMode;
    // A depth of 5 becomes an offset of 0.01.
    key.HighlightOffset = Zemble::Vector2(bevelDirectionAndDepth.x / 500.0f, bevelDirectionAndDepth.y / 500.0f);
    materialEffect->SetMaterialKey(key);
    materialEffect->MarkDirty();
}

std::vector<Zemble::UIVertex>* UIInnerBevel::Modify(std::vector<Zemble::UIVertex>& list) {
    const std::size_t n = list.size();
    // Adding to i avoids the unsigned wrap that n - 5 would give on short lists. With 13 vertices,
    // quads start at 0 and 6, and vertex 12 is left alone.
    for (std::size_t i = 0; i + 5 < n; i += 6) {
        // Both edges end at corner 1, one coming from corner 0 and the other from corner 2; their
        // x and y parts share the one tangent.
        Zemble::Vector4 e1 = Direction(list[i + 1].uv0, list[i].uv0);
        Zemble::Vector4 e2 = Direction(list[i + 1].uv0, list[i + 2].uv0);
        Zemble::Vector4 tangent(e1.x, e1.y, e2.x, e2.y);
        for (std::size_t j = i; j < i + 6; ++j) MarkBevelled(list[j], tangent);
    }
    return &list;
}

} // namespace Takrel
