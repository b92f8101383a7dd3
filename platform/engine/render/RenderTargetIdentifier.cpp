/*
 * Turns a texture into a target name, compares two names by resource and gives one a readable
 * form. The instance id is stored beside the texture handle, so comparing and describing still
 * work after the texture is destroyed.
 */
#include "platform/engine/render/RenderTargetIdentifier.h"

#include "platform/engine/render/RenderTexture.h"

namespace Zemble {

// A null texture becomes None with id 0; the cast separates render textures from other textures.
RenderTargetIdentifier::RenderTargetIdentifier(Texture* t, int mip, CubemapFace face, int slice)
    : type(t ? (dynamic_cast<RenderTexture*>(t) ? BuiltinRenderTextureType::RenderTexture : BuiltinRenderTextureType::BindableTexture)
             : BuiltinRenderTextureType::None),
      texture(t), instanceId(t ? t->GetInstanceID() : 0), mipLevel(mip), cubeFace(face), depthSlice(slice) {}

bool RenderTargetIdentifier::SameResource(const RenderTargetIdentifier& other) const {
    if (type != other.type) {
        // The two texture types count as one kind, so their instance ids decide below.
        // CameraTarget and CurrentActive also match each other; other mixed pairs differ.
        bool a = type == BuiltinRenderTextureType::RenderTexture || type == BuiltinRenderTextureType::BindableTexture;
        bool b = other.type == BuiltinRenderTextureType::RenderTexture || other.type == BuiltinRenderTextureType::BindableTexture;
        if (!(a && b)) return IsCameraTarget() && other.IsCameraTarget();
    }
    switch (type) {
    case BuiltinRenderTextureType::PropertyName: return nameId == other.nameId;
    case BuiltinRenderTextureType::RenderTexture:
    case BuiltinRenderTextureType::BindableTexture: return instanceId == other.instanceId;
    default: return true;
    }
}

std::string RenderTargetIdentifier::Describe() const {
    switch (type) {
    case BuiltinRenderTextureType::None: return "None";
    case BuiltinRenderTextureType::CameraTarget:
    case BuiltinRenderTextureType::CurrentActive: return "CameraTarget";
    case BuiltinRenderTextureType::PropertyName: return PropertyId::NameOf(nameId);
    default: {
        Texture* t = texture.get();
        return t ? t->name() : "destroyed texture " + std::to_string(instanceId);
    }
    }
}

} // namespace Zemble
