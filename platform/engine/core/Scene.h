#pragma once
// Scene: a handle to a loaded (or once loaded) scene. Cheap to copy; reads stay safe after
// the scene is unloaded (IsValid false, empty values).
#include <string>
#include <vector>

namespace Zemble {

class GameObject;

class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    int handle() const { return handle_; }
    bool IsValid() const;
    bool isLoaded() const;
    const std::string& name() const;
    const std::string& path() const;
    // -1 for scenes not loaded by build index (and the survivors' scene).
    int buildIndex() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a.handle_ == b.handle_; }

private:
    int handle_ = 0;
};

} // namespace Zemble
