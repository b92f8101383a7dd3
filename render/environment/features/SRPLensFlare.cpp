/*
 * Fades one light's flare in and out and draws it as a row of textured quads. SetLight picks the
 * light; Execute then projects it to screen pixels, tests visibility, steps the fade and rebuilds
 * a single mesh. UpdateFlare must write the screen position and centre before IsVisible and
 * DrawFlare read them. The fade carries over between frames, so a light that has just become
 * hidden is still drawn until it reaches zero.
 */
#include "render/environment/features/SRPLensFlare.h"

#include <cmath>

#include "platform/engine/core/Object.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/PipelineResources.h"

namespace Vesk::Rendering::SRP {

using Zemble::Vector2;
using Zemble::Vector3;

namespace {
const Zemble::PropertyId& BaseMapId() {
    static const Zemble::PropertyId id("_BaseMap");
    return id;
}
constexpr float kDirectionalDistance = 10000;
} // namespace

SRPLensFlare::SRPLensFlare() { mesh = Zemble::Object::Create<Zemble::Mesh>(); }

SRPLensFlare::~SRPLensFlare() {
    if (mesh) Zemble::Object::DestroyImmediate(mesh);
}

// Starts the new light at zero fade, so it fades in instead of taking over the old light's
// strength. The data pointer is kept, not copied: the caller must keep it alive until another
// SetLight replaces it.
void SRPLensFlare::SetLight(Zemble::Transform* transform, const FlareLightData* data) {
    lightTransform = transform;
    lightData = data;
    screenPosition = Vector3::zero;
    fade = 0;
    fadeState = 1;
}

void SRPLensFlare::Execute(PassEvent, PipelineContext& context) {
    if (!lightData || !lightData->asset || !lightTransform || !context.camera.get()) return;
    UpdateFlare(context);
}

Vector3 SRPLensFlare::LightPoint() const {
    const Vector3 p = lightTransform->position();
    return lightData->directional ? p - lightTransform->forward() * kDirectionalDistance : p;
}

void SRPLensFlare::UpdateFlare(PipelineContext& context) {
    const Zemble::Camera* camera = context.camera.get();
    const Zemble::Rect pixels = camera->pixelRect();
    screenCenter = Vector2(pixels.xMin() + std::floor(pixels.width * 0.5f), pixels.yMin() + std::floor(pixels.height * 0.5f));
    screenPosition = camera->WorldToScreenPoint(LightPoint());
    const bool visible = IsVisible(context);
    const float f = fade;
    // A light lost halfway through its fade-in turns round from the current value. With fadeTime
    // 0.1 and a frame of 0.02 s the step is 0.2, so a full fade takes about five frames; the clamp
    // stops it overshooting.
    if (!visible && f > 0) fadeState = 2;
    if (f < 1 && visible) fadeState = 1;
    if (visible || f > 0) {
        if (fadeState == 2) fade = f - Zemble::Time::deltaTime() / fadeTime;
        else if (fadeState == 1) fade = f + Zemble::Time::deltaTime() / fadeTime;
        fade = Zemble::Mathf::Clamp01(fade);
    } else {
        fadeState = 3;
    }
    DrawFlare(context);
}

// The cheap tests come before the ray cast. The front test is needed because a point behind the
// camera can also project inside the screen rectangle; it asks for at least 0.25 units ahead.
bool SRPLensFlare::IsVisible(PipelineContext& context) const {
    const Zemble::Camera* camera = context.camera.get();
    const Zemble::Rect r = camera->pixelRect();
    if (screenPosition.x < r.xMin() || screenPosition.y < r.yMin() || screenPosition.x > r.xMax() ||
        screenPosition.y > r.yMax())
        return false;
    const Vector3 cameraPosition = camera->transform()->position();
    const Vector3 lightPosition = lightTransform->position();
    if (Vector3::Dot(lightPosition - cameraPosition, camera->transform()->forward()) < 0.25f) return false;
    const Vector3 target = lightData->directional ? -lightTransform->forward() * kDirectionalDistance : lightPosition;
    Zemble::RaycastHit hit;
    // Kept at full length, because its magnitude is the distance a hit must reach to count as
    // beyond the light: with the target at 50, a hit at 30 hides it and one at 60 does not.
    const Vector3 toTarget = target - cameraPosition;
    // Hidden only when the ray hit something before the light.
    if (Zemble::Physics::Raycast(Zemble::Ray(cameraPosition, toTarget.normalized()), hit, Zemble::Physics::kInfinity,
                                 lightData->ignoreLayers))
        return hit.distance >= toTarget.magnitude();
    return true;
}

void SRPLensFlare::DrawFlare(PipelineContext& context) {
    if (fade <= 0) return;
    const LensFlareAsset* asset = lightData->asset.get();
    const Zemble::Camera* camera = context.camera.get();
    mesh->Clear();
    vertices_.clear();
    uvs_.clear();
    colors_.clear();
    triangles_.clear();
    // Vertices are stored relative to this point and the draw matrix adds it back, so the two must
    // change together.
    const Vector3 origin = camera->transform()->position() + camera->transform()->forward() * 0.1f;
    const Vector2 toLight(screenPosition.x - screenCenter.x, screenPosition.y - screenCenter.y);
    const float angle = Vector2::SignedAngle(Vector2::up, toLight);
    const float s = std::sin((angle + 45) * Zemble::Mathf::Deg2Rad), c = std::cos((angle + 45) * Zemble::Mathf::Deg2Rad);
    const float atlasW = asset->flareSprite ? float(asset->flareSprite->width()) : 1.0f;
    const float atlasH = asset->flareSprite ? float(asset->flareSprite->height()) : 1.0f;
    const float depth = screenPosition.z;
    int k = 0;
    for (const SpriteData& sprite : asset->spriteBlocks) {
        const float g = asset->fadeWithScale ? 0.5f * fade + 0.5f : 1.0f;
        // w and h are half sizes in pixels: a block 0.25 wide in a 512 pixel atlas at scale 1
        // gives 64, a quad 128 pixels across. With fadeWithScale, g grows from 0.5 to 1 as the
        // fade rises.
        const float w = sprite.block.width * atlasW * 0.5f * sprite.scale * g;
        const float h = sprite.block.height * atlasH * 0.5f * sprite.scale * g;
        // Offset 0 sits on the light, -1 on the screen centre and -2 mirrored beyond it: with the
        // centre at (960, 540) and the light at (1160, 640), -2 gives (760, 440).
        const Vector2 p = Vector2(screenPosition.x, screenPosition.y) + toLight * sprite.offset;
        Vector2 corners[4];
        if (!sprite.useRotation) {
            corners[0] = {p.x - w, p.y + h}, corners[1] = {p.x - w, p.y - h};
            corners[2] = {p.x + w, p.y + h}, corners[3] = {p.x + w, p.y - h};
        } else {
            // The 45 degrees built into s and c point at the corner of a square: at angle 0 with w
            // = h = 10, r is 14.14 and s * r is 10, which matches the unrotated corners.
            const float r = std::sqrt(w * w + h * h);
            corners[0] = {p.x - s * r, p.y + c * r}, corners[1] = {p.x - c * r, p.y - s * r};
            corners[2] = {p.x + c * r, p.y + s * r}, corners[3] = {p.x + s * r, p.y - c * r};
        }
        for (const Vector2& corner : corners)
            vertices_.push_back(camera->ScreenToWorldPoint(Vector3(corner.x, corner.y, depth)) - origin);
        const Zemble::Rect& b = sprite.block;
        uvs_.emplace_back(b.x, b.y);
        uvs_.emplace_back(b.x + b.width, b.y);
        uvs_.emplace_back(b.x, b.y + b.height);
        uvs_.emplace_back(b.x + b.width, b.y + b.height);
        // Two clockwise triangles share the diagonal from corner 0 to corner 3. k moves on by
        // four, so the second sprite uses 4, 7, 5 and 4, 6, 7.
        triangles_.insert(triangles_.end(), {k, k + 3, k + 1, k, k + 2, k + 3});
        const Zemble::Color base = (sprite.useLightColor ? lightData->color : Zemble::Color::white) * lightData->Brightness;
        // Alpha drops with distance from the light: full at offset 0, half at 0.75, zero at 1.5.
        const float a = (asset->fadeWithAlpha ? fade : 1.0f) * (1.5f - std::fabs(sprite.offset)) / 1.5f;
        const Zemble::Color colour = Zemble::Color(sprite.color.r * base.r, sprite.color.g * base.g, sprite.color.b * base.b,
                                                   sprite.color.a * a)
                                         .linear();
        for (int i = 0; i < 4; ++i) colors_.push_back(colour);
        k += 4;
    }
    mesh->SetVertices(vertices_);
    mesh->SetUVs(0, uvs_);
    mesh->SetTriangles(triangles_, 0);
    mesh->SetColors(colors_);
    if (asset->flareSprite) properties.SetTexture(BaseMapId(), asset->flareSprite.get());
    Zemble::Material* material = context.builtinResources ? context.builtinResources->featureMaterials.lensFlare.get() : nullptr;
    // Checked before a buffer is taken from the pool, so leaving here has nothing to release.
    if (!material || !context.renderContext) return;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get();
    cmd->DrawMesh(mesh.get(), Zemble::Matrix4x4::Translate(origin), material, 0, 0, &properties);
    context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
}

} // namespace Vesk::Rendering::SRP
