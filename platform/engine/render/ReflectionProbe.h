#pragma once
// ReflectionProbe: a cube texture of the surroundings that renderers inside its box reflect.
// The box is axis-aligned: the object's position plus `center`, `size` wide. Of probes that
// overlap, the higher importance wins; equal importance, the nearer one.
#include <vector>

#include "platform/engine/assets/Texture.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

namespace Zemble {

class ReflectionProbe : public Behaviour {
    ZEMBLE_COMPONENT(ReflectionProbe, Behaviour)
public:
    // The cube the probe holds (baked or given); null until there is one.
    Ref<Texture> texture;
    // How shaders turn the texture's values into HDR colour: (multiplier, exponent, 0, 0).
    Vector4 textureHDRDecodeValues{1.0f, 1.0f, 0.0f, 0.0f};
    Vector3 size{10.0f, 10.0f, 10.0f};
    Vector3 center;
    int importance = 1;
    float intensity = 1.0f;
    float blendDistance = 1.0f;
    bool boxProjection = false;

    // The probe's box in the world.
    Bounds bounds() const;

    static const std::vector<ReflectionProbe*>& liveProbes() { return live_; }

protected:
    void EngineEnabled() override;
    void EngineDisabled(bool hierarchy) override;
    void EngineDestroyed() override;

private:
    static inline std::vector<ReflectionProbe*> live_;
};

// A probe culling found in view, as pipelines read it.
struct VisibleReflectionProbe {
    ReflectionProbe* reflectionProbe = nullptr;
    Texture* texture = nullptr;
    Vector4 hdrData{1.0f, 1.0f, 0.0f, 0.0f};
    Bounds bounds;
    Vector3 center;  // the probe object's position
    int importance = 1;
    float blendDistance = 0.0f;
    bool isBoxProjection = false;
};

// One probe a renderer reflects, with its share.
struct ReflectionProbeBlendInfo {
    ReflectionProbe* probe = nullptr;
    float weight = 0.0f;
};

} // namespace Zemble
