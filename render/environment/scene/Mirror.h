#pragma once
// A flat mirror (or a mirror facing the camera): whenever a camera is about to draw the
// object, the scene as seen in the mirror is rendered by a hidden reflection camera (one per
// drawing camera) into a square texture, with an oblique near plane so nothing behind the
// mirror is drawn, and handed to the object's materials as "_Ref". A mirror seen during
// another Mirror's render skips its own.
#include <utility>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/RenderTexture.h"

class Mirror : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(Mirror, Zemble::ScriptBehaviour)
public:
    // The texture edge scene data may ask for.
    static constexpr int kMaxTextureSize = 4096;

    bool m_DisablePixelLights = true;
    int m_TextureSize = 256;
    float m_ClipPlaneOffset = 0.07f;
    // False: reflect about a plane facing the camera.
    bool m_IsFlatMirror = true;
    int m_ReflectLayers = -1;

    // Drawing camera -> its reflection camera.
    std::vector<std::pair<Zemble::Ref<Zemble::Camera>, Zemble::Ref<Zemble::Camera>>> reflectionCameras;
    Zemble::Ref<Zemble::RenderTexture> reflectionTexture;
    int oldReflectionTextureSize = 0;
    Zemble::Ref<Zemble::Renderer> targetRenderer;
    bool fogWasOn = false;
    // Shared by every Mirror: blocks nested reflection renders.
    static inline bool isRendering = false;

    void OnWillRenderObject() override;

    // The mirror about the plane (a, b, c, d).
    static Zemble::Matrix4x4 CalculateReflectionMatrix(const Zemble::Vector4& plane);
    // The projection with its near plane replaced by the camera-space clip plane.
    static Zemble::Matrix4x4 CalculateObliqueMatrix(Zemble::Matrix4x4 projection, const Zemble::Vector4& clipPlane);
    // The plane through p (lifted by offset along n) with normal n, in the camera's space.
    static Zemble::Vector4 CameraSpacePlane(const Zemble::Camera& camera, const Zemble::Vector3& p, const Zemble::Vector3& n, float side,
                                            float offset);
    // The texture edge scene data asked for, kept within 1..kMaxTextureSize (warned once per value).
    static int SafeTextureSize(int& size, const char* tag);

    using ReflectionCameras = std::vector<std::pair<Zemble::Ref<Zemble::Camera>, Zemble::Ref<Zemble::Camera>>>;
    // Shared with Mirror2: the square reflection texture, made again when its edge changes.
    static void EnsureReflectionTexture(Zemble::Ref<Zemble::RenderTexture>& texture, int& oldSize, int size, int ownerId);
    // Shared with Mirror2: the drawing camera's reflection camera (nullptr when it has none), and
    // a new one placed at `at` (replacing a dead entry or the drawing camera's old one).
    static Zemble::Camera* FindReflectionCamera(ReflectionCameras& cameras, Zemble::Camera* current);
    static Zemble::Camera* MakeReflectionCamera(ReflectionCameras& cameras, Zemble::Camera* current, Zemble::Transform* at,
                                                int ownerId);
    // Shared with Mirror2: what every reflection camera copies from the drawing camera.
    static void CopyCameraModes(Zemble::Camera* source, Zemble::Camera* destination);

    Zemble::Camera* CreateMirrorObjects(Zemble::Camera* current);
    void UpdateCameraModes(Zemble::Camera* source, Zemble::Camera* destination);

protected:
    void Start() override;
    void OnDisable() override;
};
