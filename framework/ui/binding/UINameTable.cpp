/*
 * Resolves names to objects through a map built from the authored pairs on first use, to which
 * scripts can add more.
 */
#include "framework/ui/binding/UINameTable.h"

#include "platform/engine/base/Errors.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UINameTable, ZEMBLE_FIELD(binds))

namespace Takrel {

const UINameTable::Map& UINameTable::Lookup() {
    if (lookup) return *lookup;
    lookup = std::make_unique<Map>();
    if (!binds) return *lookup;
    for (const BindPair& pair : *binds)
        if (!lookup->emplace(pair.Name, pair.Widget).second)
            throw Zemble::ArgumentException("An item with the same key has already been added. Key: " + pair.Name);
    binds.reset();
    return *lookup;
}

Zemble::Object* UINameTable::Find(const std::string& name) {
    const Map& map = Lookup();
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.get();
}

Zemble::Object* UINameTable::Find(const char* name) {
    // Building a std::string from a null pointer is undefined, so null is rejected first.
    if (!name) throw Zemble::ArgumentNullException("key");
    return Find(std::string(name));
}

bool UINameTable::Add(const std::string& name, Zemble::Object* widget) {
    // Builds the map first, so lookup is not null and authored names take precedence over added
    // ones.
    Lookup();
    return lookup->emplace(name, Zemble::Ref<Zemble::Object>(widget)).second;
}

} // namespace Takrel
