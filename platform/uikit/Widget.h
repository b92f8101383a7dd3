#pragma once
// The toolkit's widget tree: the base widget, panels (widgets that hold widgets) and content
// boxes (a widget that shows what a URL names), the state of a running tween, and the event
// info that event handlers receive.
#include <memory>
#include <string>
#include <vector>

namespace Paper {

class Widget {
public:
    virtual ~Widget() = default;
    std::string name;
    float x = 0;
    float y = 0;
    bool visible = true;
};

class Panel : public Widget {
public:
    std::vector<std::shared_ptr<Widget>> children;
};

class ContentBox : public Widget {
public:
    std::string url;
};

class TweenPlayback {
public:
    float duration = 0;
    float normalizedTime = 0;
};

class EventInfo {
public:
    std::string type;
    std::shared_ptr<Widget> sender;
    bool isDefaultPrevented = false;
    void PreventDefault() { isDefaultPrevented = true; }
};

} // namespace Paper
