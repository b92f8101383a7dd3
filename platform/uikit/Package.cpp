/*
 * Keeps one process-wide table of packages by name and one slot for the bundle their descriptions
 * are read from. AddPackage fills an empty slot through the installed hook, then returns the
 * package already in the table or builds one from the bundle. Each package holds its own copy of
 * the description, so it stays readable after the bundle is unloaded.
 */
#include "platform/uikit/Package.h"

#include <map>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Ref.h"

namespace Paper {

namespace {
struct Packages {
    Package::SharedBundleLoader loader;
    // By handle: a bundle unloaded by anyone (a restart unloads them all) empties the slot.
    Zemble::Ref<Zemble::AssetBundle> shared;
    std::map<std::string, std::shared_ptr<Package>> byName;
};
Packages& State() {
    static auto* state = new Packages;  // lives for the process, past static teardown
    return *state;
}
} // namespace

void Package::SetSharedBundleLoader(SharedBundleLoader loader) { State().loader = std::move(loader); }

Zemble::AssetBundle* Package::sharedBundle() { return State().shared.get(); }

void Package::SetSharedBundle(Zemble::AssetBundle* bundle) { State().shared = Zemble::Ref<Zemble::AssetBundle>(bundle); }

std::shared_ptr<Package> Package::AddPackage(const std::string& name) {
    Packages& state = State();
    if (!state.shared && state.loader) {
        // The hook may add packages itself; it is copied so that it may also replace itself.
        SharedBundleLoader loader = state.loader;
        Zemble::AssetBundle* bundle = loader();
        // The hook may have filled the slot through SetSharedBundle; that bundle is kept and the
        // returned one is not stored.
        if (!state.shared) state.shared = Zemble::Ref<Zemble::AssetBundle>(bundle);
        if (bundle) Zemble::Debug::Log("[Package] shared package bundle opened: " + bundle->name());
    }
    // Searched only after the hook has run, since the hook may have added this very name. A known
    // package is returned even when no bundle could be opened.
    if (auto found = state.byName.find(name); found != state.byName.end()) return found->second;
    Zemble::AssetBundle* bundle = state.shared.get();
    if (!bundle) {
        Zemble::Debug::LogError("[Package] no shared package bundle: package " + name + " not added");
        return nullptr;
    }
    auto* description = bundle->LoadAsset<Zemble::TextAsset>(name);
    if (!description) {
        Zemble::Debug::LogError("[Package] package " + name + " is not in the shared package bundle " + bundle->name());
        return nullptr;
    }
    auto package = std::make_shared<Package>();
    package->name = name;
    package->data = description->text();
    // Reached only on success, so a failed name leaves no entry and a later call tries again.
    state.byName[name] = package;
    return package;
}

std::shared_ptr<Package> Package::GetByName(const std::string& name) {
    auto& byName = State().byName;
    auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

// Drops only the table's reference: callers still holding the shared pointer keep a working
// package, while a later AddPackage builds a new one.
void Package::RemovePackage(const std::string& name) { State().byName.erase(name); }

void Package::RemoveAllPackages() { State().byName.clear(); }

} // namespace Paper
