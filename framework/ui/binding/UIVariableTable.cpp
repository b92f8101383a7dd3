/*
 * Resolves variable names for a template and starts the binders that use them. Awake initialises
 * the binders on its own object first and then walks down the children. FindVariable goes through
 * Lookup, which turns the variables list into a map on the first call, so entries added to the
 * list afterwards are not found.
 */
#include "framework/ui/binding/UIVariableTable.h"

#include "framework/ui/binding/UIVariableBind.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIVariableTable, ZEMBLE_FIELD(variables))

namespace Takrel {

namespace {

void InitializeBinders(Zemble::GameObject* object) {
    for (UIVariableBind* bind : object->GetComponents<UIVariableBind>()) bind->Initialize();
}

void InitializeSubtree(Zemble::Transform* node) {
    for (int i = 0; i < node->childCount(); ++i) {
        Zemble::Transform* child = node->GetChild(i);
        // Skips the whole branch, not just this child, because the recursion below is not reached
        // either.
        if (child->gameObject()->GetComponent<UIVariableTable>()) continue; // its own table binds it
        InitializeBinders(child->gameObject());
        InitializeSubtree(child);
    }
}

} // namespace

const UIVariableTable::Map& UIVariableTable::Lookup() {
    if (lookup) return *lookup;
    // Stored before filling: a duplicate leaves the partial map in place for later calls.
    lookup = std::make_unique<Map>();
    for (const auto& variable : variables) {
        if (!variable) continue;
        // With names A, B, A, C the first call throws at the second A; later calls find A and B
        // but return null for C.
        if (!lookup->emplace(variable->name, variable).second)
            throw Zemble::ArgumentException("An item with the same key has already been added. Key: " + variable->name);
    }
    return *lookup;
}

std::shared_ptr<UIVariable> UIVariableTable::FindVariable(const std::string& name) {
    const Map& map = Lookup();
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

std::shared_ptr<UIVariable> UIVariableTable::FindVariable(const char* name) {
    // Checked before the conversion, because building a std::string from a null pointer is
    // undefined.
    if (!name) throw Zemble::ArgumentNullException("key");
    return FindVariable(std::string(name));
}

void UIVariableTable::Awake() {
    InitializeBinders(gameObject());
    InitializeSubtree(transform());
}

} // namespace Takrel
