#pragma once
// A UI graphic that draws the particles of the particle system on its object as quads of the
// canvas mesh (the system's own renderer is switched off), so particles sort, mask and clip
// like any UI element. One particle buffer is shared by all instances.
#include <vector>

#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/core/Ref.h"
#include "platform/ui/MaskableGraphic.h"
#include "ui/UiParticleRenderMode.h"

namespace Zemble {
class ParticleSystemRenderer;
}

namespace Glintfield {

class Glintfield : public Zemble::UI::MaskableGraphic {
    ZEMBLE_COMPONENT(Glintfield, Zemble::UI::MaskableGraphic)
public:
    ~Glintfield() override;

    Zemble::ParticleSystem* ParticleSystem() const { return m_ParticleSystem.get(); }
    void SetParticleSystem(Zemble::ParticleSystem* system);
    UiParticleRenderMode RenderMode() const { return m_RenderMode; }
    void SetRenderMode(UiParticleRenderMode mode);
    // The material's main texture, or the built-in white one.
    Zemble::Texture* mainTexture() const override;
    // Then the particle renderer's shared material becomes this graphic's material.
    void SetMaterialDirty() override;
    using Zemble::UI::MaskableGraphic::SetMaterialDirty;
    // Without m_SupportClip the material itself; with it a copy of the masked material with the
    // old-particle clip keyword (the previous copy is destroyed).
    Zemble::Material* GetModifiedMaterial(Zemble::Material* baseMaterial) override;
    Zemble::Material* modifiedMaterial() const { return modifiedMaterial_.get(); }

    // The shared buffer's size (grown to the largest particle maximum seen).
    static std::size_t sharedBufferSize();

    // Serialised.
    Zemble::Ref<Zemble::ParticleSystem> m_ParticleSystem;
    UiParticleRenderMode m_RenderMode = UiParticleRenderMode::Billboard;
    float m_StretchedSpeedScale = 1.0f;
    float m_StretchedLenghScale = 1.0f;
    bool m_SupportClip = false;
    bool m_IgnoreTimescale = false;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnPopulateMesh(Zemble::VertexHelper& vh) override;

private:
    static std::vector<Zemble::Particle>& SharedBuffer();
    Zemble::Ref<Zemble::ParticleSystemRenderer> particleRenderer_;
    Zemble::Ref<Zemble::Material> modifiedMaterial_;
};

} // namespace Glintfield
