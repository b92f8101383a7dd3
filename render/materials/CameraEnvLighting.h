#pragma once
// Gives its camera its own ambient light, reflection and fog switch: the ten values go into
// the global environment settings just before the camera renders, and the previous ones come
// back right after.
#include "platform/engine/assets/Cubemap.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderSettings.h"

namespace Takrel {

class CameraEnvLighting : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(CameraEnvLighting, Zemble::ScriptBehaviour)
public:
    Zemble::AmbientMode AmbientMode() const { return ambientMode; }
    void SetAmbientMode(Zemble::AmbientMode v) { ambientMode = v; }
    float AmbientIntensity() const { return ambientIntensity; }
    void SetAmbientIntensity(float v) { ambientIntensity = v; }
    const Zemble::Color& AmbientLight() const { return ambientLight; }
    void SetAmbientLight(const Zemble::Color& v) { ambientLight = v; }
    const Zemble::Color& AmbientSkyColor() const { return ambientSkyColor; }
    void SetAmbientSkyColor(const Zemble::Color& v) { ambientSkyColor = v; }
    const Zemble::Color& AmbientEquatorColor() const { return ambientEquatorColor; }
    void SetAmbientEquatorColor(const Zemble::Color& v) { ambientEquatorColor = v; }
    const Zemble::Color& AmbientGroundColor() const { return ambientGroundColor; }
    void SetAmbientGroundColor(const Zemble::Color& v) { ambientGroundColor = v; }
    Zemble::Cubemap* CustomReflection() const { return customReflection.get(); }
    void SetCustomReflection(Zemble::Cubemap* v) { customReflection = v; }
    float ReflectionIntensity() const { return reflectionIntensity; }
    void SetReflectionIntensity(float v) { reflectionIntensity = v; }
    bool Fog() const { return fog; }
    void SetFog(bool v) { fog = v; }

    // Saves the global settings and puts this camera's in; RestoreEnvironment puts them back.
    void ApplyEnvironment();
    void RestoreEnvironment();

    Zemble::DefaultReflectionMode reflectionMode = Zemble::DefaultReflectionMode::Custom;
    Zemble::AmbientMode ambientMode = Zemble::AmbientMode::Trilight;
    float ambientIntensity = 0.0f;
    Zemble::Color ambientLight{0, 0, 0, 0};
    Zemble::Color ambientSkyColor{0, 0, 0, 0};
    Zemble::Color ambientEquatorColor{0, 0, 0, 0};
    Zemble::Color ambientGroundColor{0, 0, 0, 0};
    Zemble::Ref<Zemble::Cubemap> customReflection;
    float reflectionIntensity = 1.0f;
    bool fog = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Zemble::DefaultReflectionMode originReflectionMode = Zemble::DefaultReflectionMode::Skybox;
    Zemble::AmbientMode originAmbientMode = Zemble::AmbientMode::Skybox;
    float originAmbientIntensity = 0.0f;
    Zemble::Color originAmbientLight;
    Zemble::Color originAmbientSkyColor;
    Zemble::Color originAmbientEquatorColor;
    Zemble::Color originAmbientGroundColorr;
    // By handle: the scene's reflection may be destroyed while the camera renders, and must
    // not come back as a freed texture.
    Zemble::Ref<Zemble::Texture> originCustomReflection;
    float originalReflectionIntensity = 1.0f;
    bool originFog = false;

    Zemble::Ref<Zemble::Camera> camera_;
    int beginHandle_ = -1;
    int endHandle_ = -1;
    bool applied_ = false;
};

} // namespace Takrel
