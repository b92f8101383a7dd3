/*
 * Leaves fading copies of the actor's skinned meshes behind it. Play registers a drawer that holds
 * this effect, and the drawer's pass calls UpdateAndDrawGhosts, which advances the clocks, bakes a
 * snapshot when one is due and draws the ghosts still alive. Snapshot timing runs on frame delta
 * time, while a ghost's age is measured in real time since startup. StopEffect drops all ghosts at
 * once and removes the drawer, so nothing fades out after it.
 */
#include "actors/render/ActorRenderGhostShadowEffect.h"

#include <algorithm>

#include "actors/render/ActorRender.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace SRP = Vesk::Rendering::SRP;

namespace {
int PropertyId(const char* name) { return Zemble::Shader::PropertyToID(name); }
} // namespace

ActorRenderGhostShadowEffect::~ActorRenderGhostShadowEffect() {
    // The drawer points back to this effect, so it leaves the pipeline before the ghosts are
    // released.
    UnregisterDrawer();
    for (GhostInstance& ghost : ghosts) ghost.Release();
}

Zemble::Shader* ActorRenderGhostShadowEffect::GhostShader() {
    static Zemble::Ref<Zemble::Shader> shader(Zemble::Shader::Find(kShaderName));
    // A shader loaded after the first look is found on a later request.
    if (!shader) shader = Zemble::Shader::Find(kShaderName);
    return shader.get();
}

bool ActorRenderGhostShadowEffect::CanPlay() const {
    return GhostShader() && !isPlaying && !actorRender->GetRenderList().empty();
}

void ActorRenderGhostShadowEffect::Play(float lifetime, float interval) {
    // A call during playback is ignored, so new timings need a StopEffect first. Colours, mode and
    // maximum stay as the last full Play, or the defaults, left them.
    if (!CanPlay()) return;
    isPlaying = true;
    ghostLifetime = lifetime;
    snapshotInterval = interval;
    RegisterDrawer();
}

void ActorRenderGhostShadowEffect::Play(int mode, int maximum, const Zemble::Color& main, const Zemble::Color& rim,
                                        const Zemble::Color& flow, float lifetime, float interval) {
    if (!CanPlay()) return;
    ghostLifetime = lifetime;
    snapshotInterval = interval;
    mainColor = main;
    rimColor = rim;
    flowColor = flow;
    snapshotMode = mode;
    maxSnapshots = maximum;
    isPlaying = true;
    RegisterDrawer();
}

void ActorRenderGhostShadowEffect::RegisterDrawer() {
    if (!drawer) drawer = std::make_unique<SRP::GhostShadowDrawer>(this);
    SRP::Features::Instance().AddFeature(drawer.get(), SRP::CameraTagFlag::MainCamera, SRP::PassEvent::AfterRenderingOpaques, false,
                                         nullptr);
}

void ActorRenderGhostShadowEffect::UnregisterDrawer() {
    if (!drawer) return;
    // Features was given the raw pointer, so the drawer must be removed there before it is
    // destroyed.
    SRP::Features::Instance().RemoveFeature(drawer.get());
    drawer.reset();
}

void ActorRenderGhostShadowEffect::UpdateAndDrawGhosts(SRP::PipelineContext& context) {
    if (!isPlaying) return;
    const float dt = Zemble::Time::deltaTime();
    sinceLastSnapshot += dt;
    elapsed += dt;
    // A maximum below 1 means no limit. Snapshots are counted, not ghosts: an actor with three
    // skinned meshes gains three ghosts per count.
    if (maxSnapshots < 1 || snapshotCount < maxSnapshots) Snapshot(snapshotMode != 0);
    DrawGhosts(context);
}

void ActorRenderGhostShadowEffect::Snapshot(bool alongPath) {
    if (sinceLastSnapshot < snapshotInterval) return;
    // The surplus is dropped, not carried over: with an interval of 0.2 and frames of 0.125, a
    // snapshot comes every second frame, at 0.25.
    sinceLastSnapshot = 0.0f;
    static const int enableRimLight = PropertyId("_EnableRimLight");
    const Zemble::Matrix4x4 now = actorRender->transform()->localToWorldMatrix();
    // In path mode the elapsed seconds are the blend factor: after 0.25 s a ghost stands a quarter
    // of the way from startMatrix to the actor, and from 1 s on at the actor itself.
    const Zemble::Matrix4x4 matrix = alongPath ? LerpMatrix(startMatrix, now, elapsed) : now;
    for (const ActorRender::RenderItem& item : actorRender->GetRenderList()) {
        auto* skinned = dynamic_cast<Zemble::SkinnedMeshRenderer*>(item.renderer.get());
        if (!skinned) continue;
        auto* mesh = Zemble::Object::Create<Zemble::Mesh>();
        skinned->BakeMesh(*mesh);
        // Each ghost needs its own material, because its alpha is written there separately.
        auto* material = Zemble::Material::Create(GhostShader());
        material->SetFloat(enableRimLight, 1.0f);
        ghosts.emplace_back(mesh, material, matrix, initialAlpha, Zemble::Time::realtimeSinceStartup(), ghostLifetime);
    }
    ++snapshotCount;
}

Zemble::Matrix4x4 ActorRenderGhostShadowEffect::LerpMatrix(const Zemble::Matrix4x4& a, const Zemble::Matrix4x4& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Zemble::Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out(r, c) = a(r, c) + (b(r, c) - a(r, c)) * t;
    return out;
}

void ActorRenderGhostShadowEffect::DrawGhosts(SRP::PipelineContext& context) {
    static const int mainColorId = PropertyId("_MainColor");
    static const int rimColorId = PropertyId("_RGColor");
    static const int flowColorId = PropertyId("_FlowColor");
    const float now = Zemble::Time::realtimeSinceStartup();
    // Walking backwards lets an expired ghost be erased without skipping the one that moves into
    // its place.
    for (size_t i = ghosts.size(); i-- > 0;) {
        GhostInstance& ghost = ghosts[i];
        const float age = now - ghost.birthTime;
        if (ghost.lifetime < age) {
            ghost.Release();
            ghosts.erase(ghosts.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Zemble::Material* material = ghost.material.get();
        if (!material || !ghost.mesh) continue;
        if (material->HasProperty(mainColorId)) {
            // The factor is applied to the alpha left by the previous draw, so the fade compounds:
            // with a lifetime of 1 and draws at ages 0.5 and 0.75, alpha goes from 1 to 0.5 and
            // then 0.125.
            ghost.alpha *= 1.0f - age / ghost.lifetime;
            material->SetColor(mainColorId, Zemble::Color(mainColor.r, mainColor.g, mainColor.b, ghost.alpha));
            material->SetColor(rimColorId, rimColor);
            material->SetColor(flowColorId, flowColor);
        }
        if (!context.renderContext) continue;
        Zemble::CommandBuffer* buffer = Zemble::CommandBufferPool::Get(kCommandBufferName);
        buffer->DrawMesh(ghost.mesh.get(), ghost.matrix, material);
        context.renderContext->ExecuteCommandBuffer(*buffer);
        Zemble::CommandBufferPool::Release(buffer);
    }
}

void ActorRenderGhostShadowEffect::ClearGhosts() {
    // The next playback in path mode begins at startMatrix again.
    elapsed = 0.0f;
    for (GhostInstance& ghost : ghosts) ghost.Release();
    ghosts.clear();
}

void ActorRenderGhostShadowEffect::StopEffect() {
    if (!isPlaying) return;
    isPlaying = false;
    snapshotCount = 0;
    ClearGhosts();
    UnregisterDrawer();
}
