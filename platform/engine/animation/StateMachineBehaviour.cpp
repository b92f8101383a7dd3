/*
 * Keeps a table from type name to factory, from which Create makes a new instance on each call and
 * stamps it with its registered name.
 */
#include "platform/engine/animation/StateMachineBehaviour.h"

#include <map>

namespace Zemble {

namespace {
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& factories() {
    // Built on first use, so static initializers in other files can register in any order.
    static auto& f = *new std::map<std::string, StateMachineBehaviour::Factory, std::less<>>;
    return f;
}
} // namespace

bool StateMachineBehaviour::Register(std::string name, Factory factory) {
    if (!factory || name.empty()) return false;
    factories()[std::move(name)] = std::move(factory);
    return true;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view name) {
    auto it = factories().find(name);
    if (it == factories().end()) return nullptr;
    auto made = it->second();
    if (made) made->typeName_ = it->first;
    return made;
}

bool StateMachineBehaviour::IsRegistered(std::string_view name) { return factories().count(name) != 0; }

} // namespace Zemble
