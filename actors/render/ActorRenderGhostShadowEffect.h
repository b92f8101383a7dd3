#pragma once
// Afterimages: while playing, the actor's skinned meshes are baked at a fixed interval into
// temporary meshes that are drawn with the ghost shader, fading with their age, through a
// pass-event drawer registered for the main camera after the opaque objects. The snapshots
// and draws happen when the drawer runs, not in the effect's tick.
#include <memory>
#include <vector>

#include "actors/render/GhostInstance.h"
#include "actors/render/IActorRenderEffect.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Matrix4x4.h"
#include "render/environment/features/GhostShadowDrawer.h"
#include "render/environment/features/IGhostShadowEffect.h"

class ActorRender;
class ActorRenderGhostShadowEffect : public IActorRenderEffect, public Vesk::Rendering::SRP::IGhostShadowEffect {
public:
    static constexpr const char* kShaderName = "QzSRP/Standard/GhostEffect";
    static constexpr const char* kCommandBufferName = "Draw Ghost Shadow";

    explicit ActorRenderGhostShadowEffect(ActorRender* owner) : actorRender(owner) {}
    ~ActorRenderGhostShadowEffect() override;

    ActoRenderEffectType GetEffectType() const override { return ActoRenderEffectType::GhostShadowEffect; }
    void StopEffect() override;
    void TickEffect() override {}

    void Play(float lifetime, float interval);
    void Play(int mode, int maximum, const Zemble::Color& main, const Zemble::Color& rim, const Zemble::Color& flow, float lifetime,
              float interval);
    // Called by the drawer: advances the clocks, takes a due snapshot and draws the ghosts.
    void UpdateAndDrawGhosts(Vesk::Rendering::SRP::PipelineContext& context) override;
    static Zemble::Matrix4x4 LerpMatrix(const Zemble::Matrix4x4& a, const Zemble::Matrix4x4& b, float t);

    bool IsPlaying() const { return isPlaying; }
    int SnapshotCount() const { return snapshotCount; }
    const std::vector<GhostInstance>& Ghosts() const { return ghosts; }
    Vesk::Rendering::SRP::IFeature* Drawer() const { return drawer.get(); }

    Zemble::Matrix4x4 startMatrix;

private:
    static Zemble::Shader* GhostShader();
    bool CanPlay() const;
    void RegisterDrawer();
    void UnregisterDrawer();
    void ClearGhosts();
    void Snapshot(bool alongPath);
    void DrawGhosts(Vesk::Rendering::SRP::PipelineContext& context);

    bool isPlaying = false;
    float ghostLifetime = 1.0f;
    float snapshotInterval = 0.2f;
    int maxSnapshots = -1;
    int snapshotCount = 0;
    float sinceLastSnapshot = 0.0f;
    float elapsed = 0.0f;
    Zemble::Color mainColor{1.0f, 1.0f, 1.0f, 1.0f};
    Zemble::Color rimColor{0.0f, 1.0f, 1.0f, 1.0f};
    Zemble::Color flowColor{1.0f, 0.0f, 1.0f, 1.0f};
    float initialAlpha = 1.0f;
    int snapshotMode = 1;
    std::vector<GhostInstance> ghosts;
    std::unique_ptr<Vesk::Rendering::SRP::GhostShadowDrawer> drawer;
    ActorRender* actorRender;
};
