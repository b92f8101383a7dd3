#pragma once
// The shader pass tags the pipeline's passes draw with, interned once.
#include "platform/engine/assets/ShaderTagId.h"

namespace Vesk::Rendering::SRP {

struct ShaderTagIds {
    static inline const Zemble::ShaderTagId SRPDefaultUnlit{"SRPDefaultUnlit"};
    static inline const Zemble::ShaderTagId DepthOnly{"DepthOnly"};
    static inline const Zemble::ShaderTagId BaseOnly{"BaseOnly"};
    static inline const Zemble::ShaderTagId Forward{"Forward"};
    // The drawing-settings builder adds these three to every tag list holding "Forward".
    static inline const Zemble::ShaderTagId MapPhongForward{"MapPhongForward"};
    static inline const Zemble::ShaderTagId RolePhongForward{"RolePhongForward"};
    static inline const Zemble::ShaderTagId UnlitForward{"UnlitForward"};
    static inline const Zemble::ShaderTagId Outline{"Outline"};
    static inline const Zemble::ShaderTagId PlanarShadow{"PlanarShadow"};
    static inline const Zemble::ShaderTagId RoleOcclusion{"RoleOcclusion"};
    static inline const Zemble::ShaderTagId ToonMask{"ToonMask"};
    static inline const Zemble::ShaderTagId ToonMaskEditor{"ToonMaskEditor"};
    static inline const Zemble::ShaderTagId MotionVectors{"MotionVectors"};
};

} // namespace Vesk::Rendering::SRP
