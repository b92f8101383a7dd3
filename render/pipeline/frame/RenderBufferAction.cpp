/*
 * Works out the load and store actions of a buffer being bound as a render target, and the name of
 * the bind command. A clear turns off the load half of an action, at construction and again when
 * the load action is asked for. Unless the switch is on and the device uses such actions, the
 * answers are plain load and store and the name lists no actions. Names are formatted once per
 * combination and cached until reset.
 */
#include "render/pipeline/frame/RenderBufferAction.h"

#include "render/pipeline/frame/SystemInfos.h"

namespace Vesk::Rendering::SRP {

namespace {
std::map<int32_t, std::string>& SingleNames() {
    static std::map<int32_t, std::string> names;
    return names;
}
std::map<int32_t, std::string>& PairNames() {
    static std::map<int32_t, std::string> names;
    return names;
}
const std::string kPlainName = "SetRenderTarget";
} // namespace

RenderBufferAction::RenderBufferAction(RenderBufferType type, RenderBufferActionType action, ClearFlag flag, const Zemble::Color& color)
    : bufferType(type), actionType(action), clearFlag(flag), clearColor(color) {
    *this = Normalize(*this);
}

RenderBufferAction RenderBufferAction::Normalize(RenderBufferAction a) {
    // Only the flag of the buffer's own type counts: a Color buffer with ClearFlag::All is
    // cleared, a Depth buffer with ClearFlag::Color is not.
    const bool cleared = (a.bufferType == RenderBufferType::Color && HasFlag(a.clearFlag, ClearFlag::Color)) ||
                         (a.bufferType == RenderBufferType::Depth && HasFlag(a.clearFlag, ClearFlag::Depth));
    if (cleared) {
        // Only the load half changes, so Load_NoStore becomes NoLoad_NoStore; the two NoLoad
        // values stay as they are.
        if (a.actionType == RenderBufferActionType::Load_Store) a.actionType = RenderBufferActionType::NoLoad_Store;
        else if (a.actionType == RenderBufferActionType::Load_NoStore) a.actionType = RenderBufferActionType::NoLoad_NoStore;
    }
    return a;
}

bool RenderBufferAction::ActionsApply() { return useRenderBuffAction && SystemInfos::UsesLoadStoreActions(); }

Zemble::RenderBufferLoadAction RenderBufferAction::AppliedLoadAction() const {
    if (!ActionsApply()) return Zemble::RenderBufferLoadAction::Load;
    // The fields are public and may have changed since construction, so the clear flag is applied
    // again.
    const RenderBufferActionType t = Normalize(*this).actionType;
    return t == RenderBufferActionType::Load_Store || t == RenderBufferActionType::Load_NoStore ? Zemble::RenderBufferLoadAction::Load
                                                                                                : Zemble::RenderBufferLoadAction::DontCare;
}

Zemble::RenderBufferStoreAction RenderBufferAction::AppliedStoreAction() const {
    if (!ActionsApply()) return Zemble::RenderBufferStoreAction::Store;
    // Normalize is not needed here, since it leaves the store half alone.
    return actionType == RenderBufferActionType::Load_Store || actionType == RenderBufferActionType::NoLoad_Store
               ? Zemble::RenderBufferStoreAction::Store
               : Zemble::RenderBufferStoreAction::DontCare;
}

std::string RenderBufferAction::GetActionTypeName(int32_t t) {
    switch (t) {
    case 0: return "Load_Store";
    case 1: return "Load_NoStore";
    case 2: return "NoLoad_Store";
    case 3: return "NoLoad_NoStore";
    default: return "None";
    }
}

const std::string& RenderBufferAction::GetCommandName(const RenderBufferAction& color) {
    if (!ActionsApply()) return kPlainName;
    auto& names = SingleNames();
    const int32_t key = int32_t(color.actionType);
    auto it = names.find(key);
    if (it == names.end()) it = names.emplace(key, "SetRenderTarget(" + GetActionTypeName(key) + ")").first;
    return it->second;
}

const std::string& RenderBufferAction::GetCommandName(const RenderBufferAction& color, const RenderBufferAction& depth) {
    if (!ActionsApply()) return kPlainName;
    auto& names = PairNames();
    // The values 0 to 3 stay below 16, so no two pairs share a key: color NoLoad_Store with depth
    // Load_NoStore gives 2 * 16 + 1 = 33.
    const int32_t key = int32_t(color.actionType) * 16 + int32_t(depth.actionType);
    auto it = names.find(key);
    if (it == names.end()) {
        it = names.emplace(key, "SetRenderTarget(" + GetActionTypeName(color.actionType) + ", " + GetActionTypeName(depth.actionType) + ")").first;
    }
    return it->second;
}

void RenderBufferAction::ResetNameCaches() {
    // A std::map keeps its elements in place, so references from GetCommandName survive later
    // insertions, but they dangle after this call. The plain name is not cached and stays valid.
    SingleNames().clear();
    PairNames().clear();
}

} // namespace Vesk::Rendering::SRP
