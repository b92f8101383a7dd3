#pragma once
// Base of the editor annotations of serialised fields: markers that tell an inspector how to
// draw a field. The running engine gives them no behaviour.
namespace Zemble {

class PropertyAttribute {
public:
    virtual ~PropertyAttribute() = default;
    // Drawing order when a field carries several attributes.
    int order = 0;
};

} // namespace Zemble
