#pragma once
// What a command names as a render target or a texture source: the camera target, none, a
// property id (a command-buffer temporary or a global texture) or a texture, with the mip,
// cube face and slice to bind.
#include <string>

#include "platform/engine/assets/Cubemap.h"
#include "platform/engine/assets/PropertyId.h"
#include "platform/engine/assets/Texture.h"

namespace Zemble {

// The engine's numbers.
enum class BuiltinRenderTextureType { PropertyName = -4, BufferPtr = -3, RenderTexture = -2, BindableTexture = -1, None = 0, CurrentActive = 1, CameraTarget = 2 };
enum class RenderBufferLoadAction { Load = 0, Clear = 1, DontCare = 2 };
enum class RenderBufferStoreAction { Store = 0, Resolve = 1, StoreAndResolve = 2, DontCare = 3 };

struct RenderTargetIdentifier {
    BuiltinRenderTextureType type = BuiltinRenderTextureType::None;
    int nameId = 0;     // for PropertyName
    Ref<Texture> texture;  // for RenderTexture / BindableTexture
    int instanceId = 0;    // the texture's, kept after it dies
    int mipLevel = 0;
    CubemapFace cubeFace = CubemapFace::Unknown;
    int depthSlice = 0;  // -1: all slices

    RenderTargetIdentifier() = default;
    RenderTargetIdentifier(BuiltinRenderTextureType builtin) : type(builtin) {}
    RenderTargetIdentifier(PropertyId property, int mip = 0, CubemapFace face = CubemapFace::Unknown, int slice = 0)
        : type(BuiltinRenderTextureType::PropertyName), nameId(property.id), mipLevel(mip), cubeFace(face), depthSlice(slice) {}
    RenderTargetIdentifier(int propertyId, int mip = 0, CubemapFace face = CubemapFace::Unknown, int slice = 0)
        : RenderTargetIdentifier(PropertyId(propertyId), mip, face, slice) {}
    RenderTargetIdentifier(const char* propertyName) : RenderTargetIdentifier(PropertyId(propertyName)) {}
    RenderTargetIdentifier(const std::string& propertyName) : RenderTargetIdentifier(PropertyId(propertyName)) {}
    RenderTargetIdentifier(Texture* t, int mip = 0, CubemapFace face = CubemapFace::Unknown, int slice = 0);

    bool IsNone() const { return type == BuiltinRenderTextureType::None; }
    bool IsCameraTarget() const { return type == BuiltinRenderTextureType::CameraTarget || type == BuiltinRenderTextureType::CurrentActive; }
    // Same resource (mip, face and slice aside).
    bool SameResource(const RenderTargetIdentifier& other) const;
    // "CameraTarget", "None", the property's name, or the texture's name.
    std::string Describe() const;
    friend bool operator==(const RenderTargetIdentifier& a, const RenderTargetIdentifier& b) {
        return a.SameResource(b) && a.mipLevel == b.mipLevel && a.cubeFace == b.cubeFace && a.depthSlice == b.depthSlice;
    }
};

} // namespace Zemble
