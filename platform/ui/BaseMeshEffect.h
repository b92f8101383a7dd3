#pragma once
// BaseMeshEffect: a component that changes the vertices of the graphic on its object. Enabling,
// disabling or changing it asks the graphic for a rebuild; a disabled effect is skipped.
#include "platform/ui/Graphic.h"
#include "platform/ui/UIBehaviour.h"

namespace Zemble::UI {

class BaseMeshEffect : public EventSystems::UIBehaviour, public IMeshModifier {
    ZEMBLE_COMPONENT(BaseMeshEffect, EventSystems::UIBehaviour)
public:
    Graphic* graphic() const { return GetComponent<Graphic>(); }
    // Runs ModifyMesh(VertexHelper&) only while active.
    void ModifyMesh(VertexHelper& vh) final;

protected:
    // The effect's own work on an active component.
    virtual void Modify(VertexHelper& vh) { (void)vh; }
    void OnEnable() override;
    void OnDisable() override;
    void MarkGraphicDirty();
};

// Shadow: a copy of the vertices behind the graphic, moved by effectDistance and coloured.
class Shadow : public BaseMeshEffect {
    ZEMBLE_COMPONENT(Shadow, BaseMeshEffect)
public:
    const Color& effectColor() const { return effectColor_; }
    void SetEffectColor(const Color& value);
    const Vector2& effectDistance() const { return effectDistance_; }
    // Each axis limited to +-600.
    void SetEffectDistance(Vector2 value);
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool value);

    Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;

protected:
    void Modify(VertexHelper& vh) override;
    // Appends, for verts[start..end), shifted and coloured copies; the originals move to the end
    // when drawn last (shadows first).
    void ApplyShadow(std::vector<UIVertex>& verts, const Color32& color, int start, int end, float x, float y);
};

// Outline: four shadows, one per diagonal.
class Outline : public Shadow {
    ZEMBLE_COMPONENT(Outline, Shadow)

protected:
    void Modify(VertexHelper& vh) override;
};

} // namespace Zemble::UI
