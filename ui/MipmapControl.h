#pragma once
// Sharpens (or softens) a fixed set of textures while enabled by setting their mipmap bias;
// disabled, they go back to bias 0.
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class Texture;
}

class MipmapControl : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(MipmapControl, Zemble::ScriptBehaviour)
public:
    float mipMapBias = -1.0f;
    std::vector<Zemble::Ref<Zemble::Texture>> textures;

protected:
    void OnEnable() override { Apply(mipMapBias); }
    void OnDisable() override { Apply(0.0f); }

private:
    void Apply(float bias);
};
