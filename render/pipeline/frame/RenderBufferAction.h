#pragma once
// How one buffer of a render-target binding is loaded, stored and cleared. The load and store
// actions only take effect when the optimisation switch is on and the device uses them.
#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/math/Color.h"
#include "platform/engine/render/RenderTargetIdentifier.h"

namespace Vesk::Rendering::SRP {

enum class RenderBufferType : int32_t { Color = 0, Depth = 1 };

enum class RenderBufferActionType : int32_t { Load_Store = 0, Load_NoStore = 1, NoLoad_Store = 2, NoLoad_NoStore = 3 };

// The engine's clear flags.
enum class ClearFlag : int32_t { None = 0, Color = 1, Depth = 2, All = 3 };
constexpr ClearFlag operator|(ClearFlag a, ClearFlag b) { return ClearFlag(int32_t(a) | int32_t(b)); }
constexpr bool HasFlag(ClearFlag set, ClearFlag bit) { return (int32_t(set) & int32_t(bit)) != 0; }

struct RenderBufferAction {
    RenderBufferType bufferType = RenderBufferType::Color;
    RenderBufferActionType actionType = RenderBufferActionType::Load_Store;
    ClearFlag clearFlag = ClearFlag::None;
    Zemble::Color clearColor{0, 0, 0, 1};

    RenderBufferAction() = default;
    RenderBufferAction(RenderBufferType type, RenderBufferActionType action) : bufferType(type), actionType(action) {}
    // Normalised at once.
    RenderBufferAction(RenderBufferType type, RenderBufferActionType action, ClearFlag flag, const Zemble::Color& color);

    // Set every frame from the optimisation settings.
    static inline bool useRenderBuffAction = false;
    static bool enabled() { return useRenderBuffAction; }
    static void SetEnabled(bool on) { useRenderBuffAction = on; }

    // A buffer that is cleared is never loaded.
    static RenderBufferAction Normalize(RenderBufferAction action);
    // Asked for every bind: with the switch off (the usual case) no call.
    Zemble::RenderBufferLoadAction GetLoadAction() const {
        return useRenderBuffAction ? AppliedLoadAction() : Zemble::RenderBufferLoadAction::Load;
    }
    Zemble::RenderBufferStoreAction GetStoreAction() const {
        return useRenderBuffAction ? AppliedStoreAction() : Zemble::RenderBufferStoreAction::Store;
    }
    static const std::string& GetCommandName(const RenderBufferAction& color);
    static const std::string& GetCommandName(const RenderBufferAction& color, const RenderBufferAction& depth);
    // "None" outside 0..3.
    static std::string GetActionTypeName(int32_t actionType);
    static std::string GetActionTypeName(RenderBufferActionType t) { return GetActionTypeName(int32_t(t)); }

    static RenderBufferAction Default() { return {RenderBufferType::Color, RenderBufferActionType::Load_Store}; }
    static RenderBufferAction ColorLoadStore() { return {RenderBufferType::Color, RenderBufferActionType::Load_Store}; }
    static RenderBufferAction ColorClear() {
        return {RenderBufferType::Color, RenderBufferActionType::NoLoad_Store, ClearFlag::Color, Zemble::Color(0, 0, 0, 0)};
    }
    static RenderBufferAction ColorDepthClear() {
        return {RenderBufferType::Color, RenderBufferActionType::NoLoad_Store, ClearFlag::All, Zemble::Color(0, 0, 0, 0)};
    }
    static RenderBufferAction ColorDontLoad() { return {RenderBufferType::Color, RenderBufferActionType::NoLoad_Store}; }
    static RenderBufferAction DepthDontCare() { return {RenderBufferType::Depth, RenderBufferActionType::NoLoad_NoStore}; }
    static RenderBufferAction DepthLoadStore() { return {RenderBufferType::Depth, RenderBufferActionType::Load_Store}; }
    static RenderBufferAction DepthLoadNoStore() { return {RenderBufferType::Depth, RenderBufferActionType::Load_NoStore}; }

    // Forgets the formatted names (tests).
    static void ResetNameCaches();

private:
    static bool ActionsApply();
    Zemble::RenderBufferLoadAction AppliedLoadAction() const;
    Zemble::RenderBufferStoreAction AppliedStoreAction() const;
};

} // namespace Vesk::Rendering::SRP
