/*
 * Interns a name into an id and turns that id into an engine identifier on request, so handles
 * compare and hash as a single integer.
 */
#pragma once
// A render target named by shader property id; -1 is the camera target.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/engine/render/RenderTargetIdentifier.h"

namespace Vesk::Rendering::SRP {

struct RenderTargetHandle {
    int32_t id = -1;

    static const RenderTargetHandle CameraTarget;

    void Init(std::string_view name) { id = Zemble::PropertyId::Intern(name); }
    Zemble::RenderTargetIdentifier Identifier() const {
        if (id == -1) return Zemble::RenderTargetIdentifier(Zemble::BuiltinRenderTextureType::CameraTarget);
        return Zemble::RenderTargetIdentifier(id);
    }
    bool Equals(const RenderTargetHandle& other) const { return id == other.id; }
    friend bool operator==(const RenderTargetHandle& a, const RenderTargetHandle& b) { return a.id == b.id; }
};

// Defined out here because the struct is still incomplete inside its own body.
inline const RenderTargetHandle RenderTargetHandle::CameraTarget{-1};

} // namespace Vesk::Rendering::SRP

// Hashes the same id that equality compares, so equal handles hash alike.
template <>
struct std::hash<Vesk::Rendering::SRP::RenderTargetHandle> {
    size_t operator()(const Vesk::Rendering::SRP::RenderTargetHandle& h) const noexcept { return std::hash<int32_t>()(h.id); }
};
