#pragma once
// A toolkit package (a set of UI resources) and its entries; how resources are loaded (by a
// loader callback) and how widgets are created (factory creators, pool ready handlers).
#include <any>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/base/NamedDelegate.h"
#include "platform/uikit/Widget.h"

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

    std::string name;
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
