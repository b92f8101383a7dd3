#pragma once
// A flat mirror or water surface: like Mirror, but it feeds "_ReflectionTex" on its own
// renderer and "_RefractionTex" on a separate water object, never touches fog and renders at
// least 64 pixels square. A Mirror2 seen during another Mirror2's render skips its own.
#include <utility>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderTexture.h"

class Mirror2 : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(Mirror2, Zemble::ScriptBehaviour)
public:
    static constexpr int kMinTextureSize = 64;

    bool m_DisablePixelLights = true;
    int m_TextureSize = 256;
    float m_ClipPlaneOffset = 0.07f;
    int m_ReflectLayers = -1;
    // Also receives the texture, as "_RefractionTex".
    Zemble::Ref<Zemble::Transform> m_Water;

    std::vector<std::pair<Zemble::Ref<Zemble::Camera>, Zemble::Ref<Zemble::Camera>>> reflectionCameras;
    Zemble::Ref<Zemble::RenderTexture> reflectionTexture;
    int oldReflectionTextureSize = 0;
    // Shared by every Mirror2: blocks nested reflection renders.
    static inline bool isRendering = false;

    void OnWillRenderObject() override;

    Zemble::Camera* CreateMirrorObjects(Zemble::Camera* current);
    void UpdateCameraModes(Zemble::Camera* source, Zemble::Camera* destination);

protected:
    void OnDisable() override;
};
