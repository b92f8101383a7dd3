#pragma once
// The scene's sky box from a vertical colour gradient baked into a one-pixel-wide texture,
// with optional sun, moon and star-space layers, and a second gradient that can be blended in
// and then kept.
#include <limits>

#include "platform/engine/assets/Cubemap.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Gradient.h"

namespace Vesk::Rendering::Environment {

// The value is the baked texture's height in pixels.
enum class EnumTextureSize { _32x1 = 32, _64x1 = 64, _128x1 = 128, _256x1 = 256, _512x1 = 512, _1024x1 = 1024 };

class Sky : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(Sky, Zemble::ScriptBehaviour)
public:
    // Serialised.
    Zemble::Ref<Zemble::Shader> SkyboxShader;
    Zemble::Gradient SkyGradient = DefaultGradient();
    EnumTextureSize TextureSize = EnumTextureSize::_32x1;
    Zemble::Color SunColor{0.51f, 0.32f, 0.03f, 1};
    float SunOffset = 0;
    Zemble::Ref<Zemble::Texture2D> MoonTex;
    float MoonRotX = 45, MoonRotY = 0;
    float MoonSize = 0.8f;
    float MoonAlpha = 0;
    Zemble::Ref<Zemble::Cubemap> SpaceTex;
    float SpaceRotX = 0, SpaceRotY = 0, SpaceRotZ = 0;
    float SpaceAlpha = 0;
    float Stretch = 16;
    float Exposure = 1;

    bool isBlending = false;
    float blendFactor = 0;
    Zemble::Gradient blendGradient;
    Zemble::Ref<Zemble::Material> runtimeMaterial;
    Zemble::Ref<Zemble::Texture2D> gradientTexture;
    Zemble::Ref<Zemble::Texture2D> blendTexture;
    bool gradientDirty = true;
    bool blendDirty = true;

    void SetGradient(const Zemble::Gradient& gradient);
    void StartBlending(const Zemble::Gradient* gradient);
    void UpdateBlending(float factor);
    void StopBlending();
    bool EnsureMaterial();
    void UpdateMaterial();
    void OnValidate();
    // The baked height; an unknown size value falls back to 32 with a warning.
    int TextureHeight() const;

    static Zemble::Gradient DefaultGradient();

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Bake(Zemble::Ref<Zemble::Texture2D>& texture, const Zemble::Gradient& gradient, bool& dirty);
};

} // namespace Vesk::Rendering::Environment
