/*
 * Draws the scene mirrored about the plane through the object's position with its up axis as
 * normal, just before a camera draws the object, and hands the image to materials.
 * OnWillRenderObject drives it: CreateMirrorObjects supplies a reflection camera for the drawing
 * camera, UpdateCameraModes copies the settings, then matrices, mask and target are set before the
 * render. The plane maths and the texture and camera bookkeeping are Mirror's static helpers.
 */
#include "render/environment/scene/Mirror2.h"

#include <string>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/GL.h"
#include "platform/engine/render/QualitySettings.h"
#include "platform/engine/render/Renderer.h"
#include "render/environment/scene/Mirror.h"

ZEMBLE_REGISTER_COMPONENT(Mirror2, ZEMBLE_FIELD(m_DisablePixelLights), ZEMBLE_FIELD(m_TextureSize), ZEMBLE_FIELD(m_ClipPlaneOffset),
                          ZEMBLE_FIELD(m_ReflectLayers), ZEMBLE_FIELD(m_Water))

using namespace Zemble;

namespace {
const PropertyId kReflectionTex("_ReflectionTex");
const PropertyId kRefractionTex("_RefractionTex");
constexpr int kLayer4Bit = 1 << 4;
} // namespace

Camera* Mirror2::CreateMirrorObjects(Camera* current) {
    // The raised size is written back to the field, so 10 becomes 64 before the upper limit is
    // applied.
    if (m_TextureSize < kMinTextureSize) m_TextureSize = kMinTextureSize;
    Mirror::EnsureReflectionTexture(reflectionTexture, oldReflectionTextureSize, Mirror::SafeTextureSize(m_TextureSize, "Mirror2"),
                                    GetInstanceID());
    if (Camera* camera = Mirror::FindReflectionCamera(reflectionCameras, current)) return camera;
    Camera* camera = Mirror::MakeReflectionCamera(reflectionCameras, current, transform(), GetInstanceID());
    camera->gameObject()->SetHideFlags(HideFlags::HideAndDontSave);
    camera->backgroundColor = Color(0, 0, 0, 0);
    return camera;
}

void Mirror2::UpdateCameraModes(Camera* source, Camera* destination) {
    if (!destination || !source) return;
    Mirror::CopyCameraModes(source, destination);
}

void Mirror2::OnWillRenderObject() {
    Renderer* renderer = gameObject()->GetComponent<Renderer>();
    Camera* current = Camera::current();
    // These checks come before any shared state changes, so leaving here needs no restoring.
    if (!isActiveAndEnabled() || !renderer || !renderer->sharedMaterial() || !renderer->isActiveAndEnabled() || !current || isRendering)
        return;
    isRendering = true;
    Camera* reflectionCamera = CreateMirrorObjects(current);

    const Vector3 pos = transform()->position();
    const Vector3 normal = transform()->up();
    const int oldPixelLightCount = QualitySettings::pixelLightCount();
    if (m_DisablePixelLights) QualitySettings::SetPixelLightCount(0);
    UpdateCameraModes(current, reflectionCamera);

    // With normal (0, 1, 0), height 2 and offset 0.07, d is -2.07: the plane lies at height 2.07
    // and an eye at 5 lands at -0.86.
    const float d = -Vector3::Dot(normal, pos) - m_ClipPlaneOffset;
    const Matrix4x4 reflection = Mirror::CalculateReflectionMatrix(Vector4(normal.x, normal.y, normal.z, d));
    const Vector3 eye = reflection.MultiplyPoint(current->transform()->position());
    reflectionCamera->SetWorldToCameraMatrix(current->worldToCameraMatrix() * reflection);
    // Needs the view matrix set just above, because the plane is expressed in the reflection
    // camera's space.
    const Vector4 clipPlane = Mirror::CameraSpacePlane(*reflectionCamera, pos, normal, 1.0f, m_ClipPlaneOffset);
    reflectionCamera->SetProjectionMatrix(current->CalculateObliqueMatrix(clipPlane));
    // Layer 4 is left out whatever the field says: -1 becomes -17, every other layer.
    reflectionCamera->cullingMask = m_ReflectLayers & ~kLayer4Bit;
    reflectionCamera->targetTexture = reflectionTexture;

    // Mirroring reverses triangle winding, so culling is flipped for this render and must be put
    // back afterwards.
    GL::SetInvertCulling(true);
    Transform* cameraTransform = reflectionCamera->transform();
    cameraTransform->SetPosition(eye);
    const Vector3 euler = current->transform()->eulerAngles();
    cameraTransform->SetEulerAngles(Vector3(0.0f, euler.y, euler.z));
    if (!reflectionCamera->orthographic) reflectionCamera->Render();
    cameraTransform->SetPosition(current->transform()->position());
    GL::SetInvertCulling(false);

    for (const Ref<Material>& material : renderer->sharedMaterials())
        if (material && material->HasProperty(kReflectionTex)) material->SetTexture(kReflectionTex, reflectionTexture.get());
    if (Transform* water = m_Water.get()) {
        Renderer* waterRenderer = water->gameObject()->GetComponent<Renderer>();
        if (waterRenderer && waterRenderer->sharedMaterial() && waterRenderer->isActiveAndEnabled()) {
            for (const Ref<Material>& material : waterRenderer->sharedMaterials())
                if (material && material->HasProperty(kRefractionTex)) material->SetTexture(kRefractionTex, reflectionTexture.get());
        }
    }

    if (m_DisablePixelLights) QualitySettings::SetPixelLightCount(oldPixelLightCount);
    // Nothing may return between setting this flag and here, or every Mirror2 would stop rendering
    // its reflection.
    isRendering = false;
}

void Mirror2::OnDisable() {
    if (reflectionTexture) Object::DestroyImmediate(reflectionTexture.get());
    reflectionTexture = nullptr;
    // Destroys the whole hidden object, not just its camera component; entries whose camera is
    // already gone are skipped.
    for (auto& entry : reflectionCameras)
        if (Camera* camera = entry.second.get()) Object::DestroyImmediate(camera->gameObject());
    reflectionCameras.clear();
}
