#pragma once
// The one top-down orthographic camera of a scene's minimap. It does not render by itself;
// it converts between world positions and centred minimap coordinates (the camera's square
// maps to -0.5..0.5 before the map's rotation, x scaled by the picture's height/width).
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Camera.h"

namespace Takrel {

class MinimapCamera : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(MinimapCamera, Zemble::ScriptBehaviour)
public:
    static MinimapCamera* Instance() { return instance_.get(); }

    Zemble::Texture2D* MapTexture() const { return mapTexture.get(); }
    void SetMapTexture(Zemble::Texture2D* texture) { mapTexture = texture; }
    int MapTextureWidth() const { return mapTextureWidth; }
    int MapTextureHeight() const { return mapTextureHeight; }

    Zemble::Vector2 TransformWorldToUV(const Zemble::Vector3& world) const;
    // The height of the result is 0.
    Zemble::Vector3 TransformUVToWorld(const Zemble::Vector2& uv) const;

    Zemble::Ref<Zemble::Texture2D> mapTexture;
    int mapTextureWidth = 512;
    int mapTextureHeight = 512;
    float snapEulerAnglesY = 0.0f;

    const Zemble::Vector2& cameraOrigin() const { return cameraOrigin_; }
    float cameraOrthSize() const { return cameraOrthSize_; }
    float cameraOrthRadio() const { return cameraOrthRadio_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Zemble::Ref<Zemble::Camera> mapCamera_;
    Zemble::Vector2 cameraOrigin_;
    float cameraOrthSize_ = 0.0f;
    float cameraOrthRadio_ = 1.0f;
    static inline Zemble::Ref<MinimapCamera> instance_;
};

} // namespace Takrel
