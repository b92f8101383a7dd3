/*
 * Switches a list of objects so that the entry at a given index is the active one.
 */
#include "actors/components/ExpressionChange.h"

#include "platform/engine/base/Errors.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::ExpressionChange, ZEMBLE_FIELD(expressions))

namespace Takrel {

void ExpressionChange::SetExpression(int index) {
    for (std::size_t i = 0; i < expressions.size(); ++i) {
        Zemble::GameObject* expression = expressions[i].get();
        // Thrown mid-loop: entries before the missing one are already switched, later ones keep
        // their state.
        if (!expression) throw Zemble::NullReferenceException("Object reference not set to an instance of an object.");
        expression->SetActive(static_cast<int>(i) == index);
    }
}

} // namespace Takrel
