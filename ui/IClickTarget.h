#pragma once
// What the scene click manager needs of a tappable collider's object: whether it belongs to a
// clickable owner, and a way to trigger that owner's click. Declared here, below both the game
// UI (which ray-casts) and the actors (whose Clickable components implement it).
namespace Takrel {

class IClickTarget {
public:
    virtual ~IClickTarget() = default;
    virtual bool HasClickOwner() const = 0;
    virtual void TriggerOwnerClick() = 0;
};

} // namespace Takrel
