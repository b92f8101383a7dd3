/*
 * Declares the settings of the cloud layer and the two resources built from them. The settings are
 * pushed to the material each frame, while a new shader or texture takes effect through OnValidate
 * or the next enable.
 */
#pragma once
// A scrolling cloud layer drawn every frame on the dome mesh of a sky-dome object, with an
// optional light tint.
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Color.h"

namespace Vesk::Rendering::Environment {

class Cloud : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(Cloud, Zemble::ScriptBehaviour)
public:
    // Serialised.
    Zemble::Ref<Zemble::GameObject> SkyDome;
    Zemble::Ref<Zemble::Shader> CloudShader;
    Zemble::Ref<Zemble::Texture2D> CloudTexture;
    int CloudTextureTiling = 1;
    float AlphaSaturation = 1.5f;
    float RotateSpeed = 0.5f;
    Zemble::Color SkyColor = Zemble::Color::white;
    // Turns on the LIGHT_COLOR shader keyword; while false, the light fields below are not sent to
    // the material.
    bool EnableLightColor = false;
    Zemble::Color LightColor{0.8f, 1, 1, 1};
    float LightStep = 0.002f;
    float LightStrength = 0.4f;
    Zemble::Ref<Zemble::Transform> LightTransform;

    Zemble::Ref<Zemble::Mesh> domeMesh;
    // Created by EnsureMaterial and destroyed by DestroyMaterial, so it lives at most as long as
    // one enabled period unless EnsureMaterial is called from outside.
    Zemble::Ref<Zemble::Material> runtimeMaterial;

    // Returns false when there is no material and the shader or texture is missing.
    bool EnsureMaterial();
    bool UpdateMaterial();
    void OnValidate();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void DestroyMaterial();
};

} // namespace Vesk::Rendering::Environment
