#pragma once
// The toolkit's object tree: the base object, components and loaders, the tweener, and the
// event context that event callbacks receive.
#include <memory>
#include <string>
#include <vector>

namespace Paper {

class GObject {
public:
    virtual ~GObject() = default;
    std::string name;
    float x = 0;
    float y = 0;
    bool visible = true;
};

class GComponent : public GObject {
public:
    std::vector<std::shared_ptr<GObject>> children;
};

class GLoader : public GObject {
public:
    std::string url;
};

class GTweener {
public:
    float duration = 0;
    float normalizedTime = 0;
};

class EventContext {
public:
    std::string type;
    std::shared_ptr<GObject> sender;
    bool isDefaultPrevented = false;
    void PreventDefault() { isDefaultPrevented = true; }
};

} // namespace Paper
