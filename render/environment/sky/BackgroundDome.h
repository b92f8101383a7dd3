#pragma once
// A textured background dome drawn as the pipeline's custom sky while enabled. The two
// atmosphere operations record the scene fog and pick an image for the scripts; neither changes
// what is drawn.
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector4.h"
#include "render/pipeline/frame/ISkybox.h"

namespace Vesk::Rendering::Environment {

class BackgroundDome : public Zemble::ScriptBehaviour, public SRP::ISkybox {
    ZEMBLE_COMPONENT(BackgroundDome, Zemble::ScriptBehaviour)
public:
    // Serialised.
    Zemble::Ref<Zemble::GameObject> SkyDome;
    Zemble::Ref<Zemble::Shader> Shader;
    Zemble::Ref<Zemble::Texture2D> texture;
    Zemble::Vector4 MainTexST{1, 1, 0, 0};
    int DrawLayer = 0;
    Zemble::Ref<Zemble::Texture2D> preTexture;

    Zemble::Ref<Zemble::Texture2D> initialTexture;
    Zemble::Ref<Zemble::Texture2D> selectedTexture;
    Zemble::Ref<Zemble::Mesh> domeMesh;
    Zemble::Ref<Zemble::Material> runtimeMaterial;
    Zemble::Color savedFogColor{0, 0, 0, 0};
    float savedFogStart = 0;
    float savedFogEnd = 0;

    void Draw(SRP::PipelineContext& context) override;
    void ChangeSceneAtmosphere(const Zemble::Color& color, float start, float end, bool usePreTexture = true);
    void RecoverSceneAtmosphere();
    // The editor's edit hook: a material whose shader or image no longer matches is remade.
    void OnValidate();

    bool EnsureMaterial();
    bool UpdateMaterial();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Prepare();
    void DestroyMaterial();
};

} // namespace Vesk::Rendering::Environment
