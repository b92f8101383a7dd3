/*
 * Renders a planar reflection just before the object is drawn by a camera, and hands the texture
 * to its materials. OnWillRenderObject drives it all: it gets a texture and a hidden camera for
 * the current viewer, mirrors the viewer's view matrix about the mirror plane, clips away what
 * lies behind that plane, and renders. The texture is shared by the viewers, while each viewer has
 * its own reflection camera. Global fog, pixel-light and culling settings are changed for the
 * duration and must be put back before returning.
 */
#include "render/environment/scene/Mirror.h"

#include <algorithm>
#include <string>

#include "platform/engine/assets/Material.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/FlareLayer.h"
#include "platform/engine/render/GL.h"
#include "platform/engine/render/QualitySettings.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/Skybox.h"

ZEMBLE_REGISTER_COMPONENT(Mirror, ZEMBLE_FIELD(m_DisablePixelLights), ZEMBLE_FIELD(m_TextureSize), ZEMBLE_FIELD(m_ClipPlaneOffset),
                          ZEMBLE_FIELD(m_IsFlatMirror), ZEMBLE_FIELD(m_ReflectLayers))

using namespace Zemble;

namespace {
const PropertyId kRef("_Ref");
constexpr int kLayer4Bit = 1 << 4;
} // namespace

// A renderer that is already assigned is kept; otherwise the one on this object is used.
void Mirror::Start() {
    if (!targetRenderer) targetRenderer = gameObject()->GetComponent<Renderer>();
}

// Reflects points about the plane ax + by + cz + d = 0, whose normal (a, b, c) must have length
// one. For the plane y = 2, given as (0, 1, 0, -2), m(1, 1) is -1 and m(1, 3) is 4, so a point at
// y = 5 lands at y = -1.
Matrix4x4 Mirror::CalculateReflectionMatrix(const Vector4& plane) {
    const float a = plane.x, b = plane.y, c = plane.z, d = plane.w;
    Matrix4x4 m = Matrix4x4::identity;
    m(0, 0) = 1.0f - 2.0f * a * a;
    m(0, 1) = -2.0f * a * b;
    m(0, 2) = -2.0f * a * c;
    m(0, 3) = -2.0f * a * d;
    m(1, 0) = -2.0f * b * a;
    m(1, 1) = 1.0f - 2.0f * b * b;
    m(1, 2) = -2.0f * b * c;
    m(1, 3) = -2.0f * b * d;
    m(2, 0) = -2.0f * c * a;
    m(2, 1) = -2.0f * c * b;
    m(2, 2) = 1.0f - 2.0f * c * c;
    m(2, 3) = -2.0f * c * d;
    return m;
}

// Replaces the near plane of a projection with the given camera-space plane. The elements 3, 7, 11
// and 15 form the row that yields w, and 2, 6, 10 and 14 the row that yields z.
Matrix4x4 Mirror::CalculateObliqueMatrix(Matrix4x4 p, const Vector4& clip) {
    auto sign = [](float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); };
    // The frustum corner on the far side that lies furthest along the clip plane's normal, taken
    // back into camera space.
    const Vector4 q = p.inverse() * Vector4(sign(clip.x), sign(clip.y), 1.0f, 1.0f);
    const float dot = clip.x * q.x + clip.y * q.y + clip.z * q.z + clip.w * q.w;
    // A plane through the eye cannot be a near plane.
    if (dot == 0.0f) return p;
    // With this scale the plane gives 2 at that corner. Since z becomes the plane's value minus w
    // and w is 1 there, z is 1, so the corner stays on the far plane, while points on the clip
    // plane get z = -w, the near limit.
    const Vector4 s = clip * (2.0f / dot);
    p[2] = s.x - p[3];
    p[6] = s.y - p[7];
    p[10] = s.z - p[11];
    p[14] = s.w - p[15];
    return p;
}

// Returns the plane through p, shifted by offset along n, in the camera's space: xyz is the unit
// normal, turned round when side is -1, and w is minus its dot product with the shifted point.
Vector4 Mirror::CameraSpacePlane(const Camera& camera, const Vector3& p, const Vector3& n, float side, float offset) {
    const Vector3 q = p + n * offset;
    const Matrix4x4 m = camera.worldToCameraMatrix();
    const Vector3 c = m.MultiplyPoint(q);
    const Vector3 d = m.MultiplyVector(n).normalized() * side;
    return Vector4(d.x, d.y, d.z, -Vector3::Dot(c, d));
}

// Writes the clamped value back through the reference, so a bad setting is reported once and not
// on each render. A size of 0, for example, becomes 1.
int Mirror::SafeTextureSize(int& size, const char* tag) {
    if (size >= 1 && size <= kMaxTextureSize) return size;
    const int kept = std::clamp(size, 1, kMaxTextureSize);
    Debug::LogWarningFormat("[{0}] m_TextureSize {1} is outside 1..{2}; using {3}", tag, size, kMaxTextureSize, kept);
    size = kept;
    return size;
}

// Makes the texture again only when it is missing or the size has changed. The old one is
// destroyed first, as the reference to it is about to be overwritten.
void Mirror::EnsureReflectionTexture(Ref<RenderTexture>& texture, int& oldSize, int size, int ownerId) {
    if (texture && oldSize == size) return;
    if (texture) Object::DestroyImmediate(texture.get());
    auto* made = Object::Create<RenderTexture>(size, size, 16);
    made->SetName("__MirrorReflection" + std::to_string(ownerId));
    made->isPowerOfTwo = true;
    made->SetHideFlags(HideFlags::DontSave);
    texture = made;
    oldSize = size;
}

Camera* Mirror::FindReflectionCamera(ReflectionCameras& cameras, Camera* current) {
    for (auto& [drawing, reflection] : cameras)
        if (drawing.get() == current && reflection) return reflection.get();
    return nullptr;
}

// Called when no live reflection camera exists for this viewer.
Camera* Mirror::MakeReflectionCamera(ReflectionCameras& cameras, Camera* current, Transform* at, int ownerId) {
    // A dead entry is replaced.
    std::erase_if(cameras, [current](const auto& entry) { return entry.first.get() == current || !entry.first; });
    auto* go = GameObject::Create("Mirror Refl Camera id" + std::to_string(ownerId) + " for " +
                                  std::to_string(current->GetInstanceID()));
    auto* camera = go->AddComponent<Camera>();
    // Kept disabled so that it draws only when Render is called on it.
    camera->SetEnabled(false);
    go->AddComponent<Skybox>();
    go->transform()->SetPositionAndRotation(at->position(), at->rotation());
    go->AddComponent<FlareLayer>();
    cameras.emplace_back(Ref<Camera>(current), Ref<Camera>(camera));
    return camera;
}

void Mirror::CopyCameraModes(Camera* source, Camera* destination) {
    destination->clearFlags = source->clearFlags;
    // The sky comes from the viewer's own Skybox component; without one, or without a material on
    // it, the component here is switched off so that an earlier sky does not linger.
    if (source->clearFlags == CameraClearFlags::Skybox) {
        Skybox* sky = source->gameObject()->GetComponent<Skybox>();
        if (Skybox* mySky = destination->gameObject()->GetComponent<Skybox>()) {
            if (!sky || !sky->material) {
                mySky->SetEnabled(false);
            } else {
                mySky->SetEnabled(true);
                mySky->material = sky->material;
            }
        }
    }
    destination->farClipPlane = source->farClipPlane;
    destination->nearClipPlane = source->nearClipPlane;
    destination->orthographic = source->orthographic;
    destination->fieldOfView = source->fieldOfView;
    destination->aspect = source->aspect;
    destination->orthographicSize = source->orthographicSize;
}

Camera* Mirror::CreateMirrorObjects(Camera* current) {
    EnsureReflectionTexture(reflectionTexture, oldReflectionTextureSize, SafeTextureSize(m_TextureSize, "Mirror"), GetInstanceID());
    if (Camera* camera = FindReflectionCamera(reflectionCameras, current)) return camera;
    return MakeReflectionCamera(reflectionCameras, current, transform(), GetInstanceID());
}

void Mirror::UpdateCameraModes(Camera* source, Camera* destination) {
    if (!destination || !source) return;
    CopyCameraModes(source, destination);
    destination->backgroundColor = source->backgroundColor;
    destination->renderingPath = source->renderingPath;
}

void Mirror::OnWillRenderObject() {
    Renderer* renderer = targetRenderer.get();
    Camera* current = Camera::current();
    // The isRendering test stops recursion: the reflection camera may see this mirror too, which
    // would start another reflection inside the first.
    if (!isActiveAndEnabled() || !renderer || !renderer->sharedMaterial() || !renderer->isActiveAndEnabled() || !current || isRendering)
        return;
    isRendering = true;
    // fogWasOn records that the fog was switched off here, so the end of the method does not turn
    // on fog that was off before.
    if (RenderSettings::fog) {
        RenderSettings::fog = false;
        fogWasOn = true;
    }
    Camera* reflectionCamera = CreateMirrorObjects(current);

    const Vector3 pos = transform()->position();
    // A flat mirror reflects about its local up axis. Otherwise the normal runs along the line
    // from the viewer to the object, so the plane turns with the viewpoint.
    const Vector3 normal = m_IsFlatMirror ? transform()->up() : (pos - current->transform()->position()).normalized();
    const int oldPixelLightCount = QualitySettings::pixelLightCount();
    if (m_DisablePixelLights) QualitySettings::SetPixelLightCount(0);
    UpdateCameraModes(current, reflectionCamera);

    // Puts the plane m_ClipPlaneOffset along the normal from the object. For a mirror at y = 2
    // facing up with an offset of 0.07, d is -2.07 and the plane is y = 2.07, the same one
    // CameraSpacePlane builds below.
    const float d = -Vector3::Dot(normal, pos) - m_ClipPlaneOffset;
    const Matrix4x4 reflection = CalculateReflectionMatrix(Vector4(normal.x, normal.y, normal.z, d));
    const Vector3 eye = reflection.MultiplyPoint(current->transform()->position());
    // World points are mirrored first and then taken into the viewer's space, so the order of the
    // product matters.
    reflectionCamera->SetWorldToCameraMatrix(current->worldToCameraMatrix() * reflection);
    const Vector4 clipPlane = CameraSpacePlane(*reflectionCamera, pos, normal, 1.0f, m_ClipPlaneOffset);
    reflectionCamera->SetProjectionMatrix(CalculateObliqueMatrix(current->projectionMatrix(), clipPlane));
    // Layer 4 is left out of the reflection even when m_ReflectLayers includes it.
    reflectionCamera->cullingMask = m_ReflectLayers & ~kLayer4Bit;
    reflectionCamera->targetTexture = reflectionTexture;

    // Mirroring reverses the winding of triangles, so without this the back faces would be drawn
    // instead of the front ones.
    GL::SetInvertCulling(true);
    Transform* cameraTransform = reflectionCamera->transform();
    cameraTransform->SetPosition(eye);
    const Vector3 euler = current->transform()->eulerAngles();
    cameraTransform->SetEulerAngles(Vector3(0.0f, euler.y, euler.z));
    // Nothing is rendered for an orthographic viewer, but the texture is still bound below.
    if (!current->orthographic) reflectionCamera->Render();
    cameraTransform->SetPosition(current->transform()->position());
    GL::SetInvertCulling(false);

    for (const Ref<Material>& material : renderer->sharedMaterials())
        if (material && material->HasProperty(kRef)) material->SetTexture(kRef, reflectionTexture.get());

    if (m_DisablePixelLights) QualitySettings::SetPixelLightCount(oldPixelLightCount);
    isRendering = false;
    if (fogWasOn) {
        fogWasOn = false;
        RenderSettings::fog = true;
    }
}

// Destroys whole camera objects, along with the Skybox and FlareLayer added to them. After a
// re-enable, the next render finds no texture and no cameras and makes them again.
void Mirror::OnDisable() {
    if (reflectionTexture) Object::DestroyImmediate(reflectionTexture.get());
    reflectionTexture = nullptr;
    for (auto& entry : reflectionCameras)
        if (Camera* camera = entry.second.get()) Object::DestroyImmediate(camera->gameObject());
    reflectionCameras.clear();
}
