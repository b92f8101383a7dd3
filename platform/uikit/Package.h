#pragma once
// A toolkit package (a set of UI resources) and its entries; how resources are loaded (by a
// loader callback) and how widgets are created (factory creators, pool ready handlers).
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/base/NamedDelegate.h"
#include "platform/uikit/Widget.h"

namespace Zemble {
class AssetBundle;
}

namespace Paper {

// How a loaded resource is given back when the package unloads.
enum class ReleaseMode { Destroy = 0, Unload = 1, None = 2, ReleaseTemporary = 3, Custom = 4 };

class PackageEntry {
public:
    std::string id;
    std::string name;
    std::string file;
};

using EventHandler1 = Zemble::NamedDelegate<struct EventHandler1Tag, void(EventInfo* info)>;
using EventHandler0 = Zemble::NamedDelegate<struct EventHandler0Tag, void()>;
using ListItemFiller = Zemble::NamedDelegate<struct ListItemFillerTag, void(int index, Widget* item)>;
using ListItemSource = Zemble::NamedDelegate<struct ListItemSourceTag, std::string(int index)>;
using PlayFinishedHandler = Zemble::NamedDelegate<struct PlayFinishedHandlerTag, void()>;
using TransitionStepHandler = Zemble::NamedDelegate<struct TransitionStepHandlerTag, void()>;
using TimerHandler = Zemble::NamedDelegate<struct TimerHandlerTag, void(const std::any& param)>;
using TweenHandler = Zemble::NamedDelegate<struct TweenHandlerTag, void()>;
using TweenPlaybackHandler = Zemble::NamedDelegate<struct TweenPlaybackHandlerTag, void(TweenPlayback* playback)>;

class Package {
public:
    // (name, extension, type, out release mode) → the loaded resource.
    using ResourceLoader = Zemble::NamedDelegate<struct ResourceLoaderTag,
                                                 std::any(const std::string& name, const std::string& extension, const std::type_info* type, ReleaseMode& releaseMode)>;
    using ResourceLoaderAsync = Zemble::NamedDelegate<struct ResourceLoaderAsyncTag,
                                                      void(const std::string& name, const std::string& extension, const std::type_info* type, PackageEntry* entry)>;
    using WidgetCreatedHandler = Zemble::NamedDelegate<struct WidgetCreatedHandlerTag, void(Widget* result)>;
    // Opens the bundle that holds every package's data; null when there is none.
    using SharedBundleLoader = std::function<Zemble::AssetBundle*()>;

    std::string name;
    // The package's description, as read from the shared bundle when it was added.
    std::string data;

    // The toolkit's hook for its shared bundle: called each time a package is added while the
    // slot is empty (the first use, and again once the bundle it held was unloaded).
    static void SetSharedBundleLoader(SharedBundleLoader loader);
    // The slot; empty again by itself once the bundle in it is unloaded.
    static Zemble::AssetBundle* sharedBundle();
    static void SetSharedBundle(Zemble::AssetBundle* bundle);

    // Adds the package of this name: its description is the text asset of that name in the
    // shared bundle. A package added before is given back as it is. Null, with an error line,
    // when there is no shared bundle or it does not hold the package.
    static std::shared_ptr<Package> AddPackage(const std::string& name);
    static std::shared_ptr<Package> GetByName(const std::string& name);
    static void RemovePackage(const std::string& name);
    static void RemoveAllPackages();
};

class WidgetPool {
public:
    using WidgetReadyHandler = Zemble::NamedDelegate<struct WidgetReadyHandlerTag, void(Widget* widget)>;
};

class WidgetFactory {
public:
    using PanelCreator = Zemble::NamedDelegate<struct PanelCreatorTag, Panel*()>;
    using ContentBoxCreator = Zemble::NamedDelegate<struct ContentBoxCreatorTag, ContentBox*()>;
};

} // namespace Paper
