#pragma once
// Writes its world position into its first grass slot every frame.
#include <array>

#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Vector4.h"

namespace Vesk::Rendering::Environment {

class QzGrassPos : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(QzGrassPos, Zemble::ScriptBehaviour)
public:
    const std::array<Zemble::Vector4, 10>& slots() const { return slots_; }

protected:
    void Update() override;

private:
    std::array<Zemble::Vector4, 10> slots_{};
};

} // namespace Vesk::Rendering::Environment
