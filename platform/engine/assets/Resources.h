#pragma once
// Engine-wide asset memory requests.
#include <map>
#include <memory>
#include <string>

#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"

namespace Zemble {

class Resources {
public:
    // Destroys, at the start of the next frame, every asset loaded from a bundle that nothing
    // holds a handle to any more (open bundles make such assets again on their next load).
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    // Frees one asset (not a game object) at once; its bundle makes it again on the next load.
    static void UnloadAsset(Object* asset);

    // The application's built-in resources by path: what the application ships is added at
    // start-up (and by tests); Load answers null for a path nothing was added under or whose
    // object is gone.
    static void Add(const std::string& path, Object* asset) { Table()[path] = Ref<Object>(asset); }
    static void Remove(const std::string& path) { Table().erase(path); }
    static Object* Load(const std::string& path) {
        auto it = Table().find(path);
        return it == Table().end() ? nullptr : it->second.get();
    }
    template <class T>
    static T* Load(const std::string& path) { return dynamic_cast<T*>(Load(path)); }

private:
    static std::map<std::string, Ref<Object>>& Table() {
        static std::map<std::string, Ref<Object>> table;
        return table;
    }
};

} // namespace Zemble
