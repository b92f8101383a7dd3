#pragma once
// The owner of a frustum-culled bounds entry: told when its object comes into or leaves view.
namespace Vesk::Rendering::SRP::Modules {

class ICulling {
public:
    virtual ~ICulling() = default;
    virtual void InVisible() = 0;
    virtual void OutVisible() = 0;
};

} // namespace Vesk::Rendering::SRP::Modules
