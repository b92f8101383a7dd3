#pragma once
// The layout system's questions and answers. A component answers layout questions by deriving
// from ILayoutElement; groups and fitters that place rectangles derive from ILayoutController.
// They are found on game objects by GetComponents<ILayoutElement>() and the like.
namespace Zemble::UI {

// What an object asks of the layout: sizes per axis, read after the two Calculate calls.
// A negative value means "no opinion"; among elements of one object the highest
// layoutPriority wins.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

// What places rectangles: horizontally first, then vertically.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that places its children.
class ILayoutGroup : public ILayoutController {};

// A controller that sizes its own rectangle (run before the groups of the same object).
class ILayoutSelfController : public ILayoutController {};

// An element whose parent's group leaves it out.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

} // namespace Zemble::UI
