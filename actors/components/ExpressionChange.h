#pragma once
// Shows one of a character's expression objects and hides the others.
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class ExpressionChange : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ExpressionChange, Zemble::ScriptBehaviour)
public:
    // Activates expressions[index] and deactivates every other one; an index outside the list
    // deactivates them all. A missing entry raises NullReferenceException.
    void SetExpression(int index);

    std::vector<Zemble::Ref<Zemble::GameObject>> expressions;
};

} // namespace Takrel
