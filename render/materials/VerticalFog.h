#pragma once
// A height fog handed to every shader as global values while its camera renders. Fog areas
// register while something is inside them; the fog blends over the area's time from its
// current values to the latest area's, and back to its own base values once no area is left.
#include <list>

#include "render/materials/IVerticalFogArea.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/Camera.h"

namespace Takrel {

class VerticalFog : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(VerticalFog, Zemble::ScriptBehaviour)
public:
    static constexpr const char* kKeyword = "ENABLE_VERTICAL_FOG";
    using AreaNode = std::list<IVerticalFogArea*>::iterator;

    const Zemble::Color& Color() const { return color; }
    void SetColor(const Zemble::Color& value) { color = value; }
    float Density() const { return density; }
    void SetDensity(float value) { density = value; }
    float StartHeight() const { return top; }
    void SetStartHeight(float value) { top = value; }
    float EndHeight() const { return bottom; }
    void SetEndHeight(float value) { bottom = value; }

    AreaNode AddAreaAtmosphere(IVerticalFogArea* area);
    void RemoveAreaAtmosphere(AreaNode node);
    bool transitionRunning() const { return remaining_ >= 0.0f; }

    // Keyword on, "_VerticalFogColor" and "_VerticalFogParam" (density, top, bottom, 0) set.
    void ApplyGlobalFog();
    // Keyword off.
    void OnPostRender() override;

    // Serialised.
    Zemble::Color color{0.35f, 0.35f, 0.65f, 1.0f};
    float density = 0.5f;
    float top = 0.0f;
    float bottom = -5.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Values {
        Zemble::Color color;
        float density = 0, top = 0, bottom = 0;
    };
    Values Current() const { return {color, density, top, bottom}; }
    void Retarget();

    Values base_, from_, target_;
    float remaining_ = -1.0f;
    float duration_ = -1.0f;
    std::list<IVerticalFogArea*> areas_;
    Zemble::Ref<Zemble::Camera> camera_;
    int beginHandle_ = -1;
    int endHandle_ = -1;
};

} // namespace Takrel
