#pragma once
// The host's own delegate types that the scripts can supply, declared here (at the level of the
// delegate bridges) so that the classes above that take them, and the bridges, share one type:
// a class declares its nested name as an alias, e.g. in ListView
//     using GetCellDelegate = Takrel::ListView_GetCellDelegate;
// Each is a type of its own, apart from other types of the same signature. The list's four
// data-source types are the list's own (framework/ui/views/ListViewDelegates.h).
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <span>
#include <vector>

#include "framework/core/Signal.h"
#include "framework/ui/views/ListViewDelegates.h"
#include "net/NetClientDelegates.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/base/NamedDelegate.h"
#include "platform/engine/physics/RaycastHit.h"
#include "platform/engine/math/Vector2.h"
#include "platform/scroller/ReelScroller.h"
#include "platform/ui/EventData.h"
#include "framework/ui/binding/EventTriggerListenerDelegates.h"
#include "ui/GameUIDelegates.h"
#include "actors/components/ListenTrigger.h"

// The leap movement state of an actor (its values belong to the actor components).
enum class QingGongState : int;

namespace Game {
using GameObjectAttach_LoadCompleteDelegate = Zemble::NamedDelegate<struct LoadCompleteDelegateTag, void(Zemble::GameObject* go)>;
} // namespace Game

namespace Vesk::Rendering::SRP::Modules {

using AssetABDelegateLoader_LoadAssetBundleDelegate =
    Zemble::NamedDelegate<struct LoadAssetBundleDelegateTag, void(const std::string& bundleName, bool isLoad)>;
using AssetABDelegateLoader_ReleaseAssetBundleDelegate =
    Zemble::NamedDelegate<struct ReleaseAssetBundleDelegateTag, void(const std::string& bundleName)>;

} // namespace Vesk::Rendering::SRP::Modules

// NetClientExtensions.ReceiveMessageDelegate: the message as a byte view and its length (the
// start-up layer's NetClientExtensions names the same type).
struct NetClientExtensionsReceiveMessageTag;
using NetClientExtensions_ReceiveMessageDelegate =
    Zemble::NamedDelegate<NetClientExtensionsReceiveMessageTag, void(std::span<const std::uint8_t> bytes, int len)>;
// ListenTrigger_TriggerEnterDelegate is the trigger component's own (actors/components/ListenTrigger.h).
