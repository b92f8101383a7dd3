#pragma once
// A toolkit package (a set of UI resources) and its items; how resources are loaded (by a
// loader callback) and how objects are created (factory creators, pool init callbacks).
#include <any>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/base/NamedDelegate.h"
#include "platform/uikit/GObject.h"

namespace Paper {

// How a loaded resource is given back when the package unloads.
enum class DestroyMethod { Destroy = 0, Unload = 1, None = 2, ReleaseTemp = 3, Custom = 4 };

class PackageItem {
public:
    std::string id;
    std::string name;
    std::string file;
};

using EventCallback1 = Zemble::NamedDelegate<struct EventCallback1Tag, void(EventContext* context)>;
using EventCallback0 = Zemble::NamedDelegate<struct EventCallback0Tag, void()>;
using ListItemRenderer = Zemble::NamedDelegate<struct ListItemRendererTag, void(int index, GObject* item)>;
using ListItemProvider = Zemble::NamedDelegate<struct ListItemProviderTag, std::string(int index)>;
using PlayCompleteCallback = Zemble::NamedDelegate<struct PlayCompleteCallbackTag, void()>;
using TransitionHook = Zemble::NamedDelegate<struct TransitionHookTag, void()>;
using TimerCallback = Zemble::NamedDelegate<struct TimerCallbackTag, void(const std::any& param)>;
using GTweenCallback = Zemble::NamedDelegate<struct GTweenCallbackTag, void()>;
using GTweenCallback1 = Zemble::NamedDelegate<struct GTweenCallback1Tag, void(GTweener* tweener)>;

class UIPackage {
public:
    // (name, extension, type, out destroy method) → the loaded resource.
    using LoadResource = Zemble::NamedDelegate<struct LoadResourceTag,
                                               std::any(const std::string& name, const std::string& extension, const std::type_info* type, DestroyMethod& destroyMethod)>;
    using LoadResourceAsync = Zemble::NamedDelegate<struct LoadResourceAsyncTag,
                                                    void(const std::string& name, const std::string& extension, const std::type_info* type, PackageItem* item)>;
    using CreateObjectCallback = Zemble::NamedDelegate<struct CreateObjectCallbackTag, void(GObject* result)>;

    std::string name;
};

class GObjectPool {
public:
    using InitCallbackDelegate = Zemble::NamedDelegate<struct InitCallbackDelegateTag, void(GObject* obj)>;
};

class UIObjectFactory {
public:
    using GComponentCreator = Zemble::NamedDelegate<struct GComponentCreatorTag, GComponent*()>;
    using GLoaderCreator = Zemble::NamedDelegate<struct GLoaderCreatorTag, GLoader*()>;
};

} // namespace Paper
