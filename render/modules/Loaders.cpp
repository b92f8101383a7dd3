#include "render/modules/Loaders.h"

#include <vector>

namespace Vesk::Rendering::SRP::Modules {

namespace {
// Lives for the process: its loader must not call into the game while the process ends.
std::unique_ptr<Loaders>& Slot() {
    static auto* instance = new std::unique_ptr<Loaders>();
    return *instance;
}
} // namespace

Loaders::Loaders() { ApplyLoader(); }

Loaders& Loaders::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot.reset(new Loaders());
        slot->Initialize();
    }
    return *slot;
}

void Loaders::Reset() { Slot().reset(); }

void Loaders::SetIsABMode(bool mode) {
    isABMode_ = mode;
    ApplyLoader();
}

void Loaders::SetAssetBundleLoader(std::shared_ptr<IAssetLoader> loader) {
    assetBundleLoader_ = std::move(loader);
    ApplyLoader();
}

IAssetLoader* Loaders::CurrentLoader() { return isABMode_ ? assetBundleLoader_.get() : &editorLoader_; }

void Loaders::ApplyLoader() {
    IAssetLoader* current = CurrentLoader();
    // A listener may subscribe or leave while told; one that left (its owner may be gone) is
    // not told.
    std::vector<std::pair<int, LoaderListener>> listeners(listeners_.begin(), listeners_.end());
    for (const auto& [handle, listener] : listeners)
        if (listeners_.count(handle)) listener(current);
}

int Loaders::AddLoaderListener(LoaderListener listener) {
    int handle = nextListener_++;
    listeners_[handle] = std::move(listener);
    return handle;
}

void Loaders::RemoveLoaderListener(int handle) { listeners_.erase(handle); }

} // namespace Vesk::Rendering::SRP::Modules
