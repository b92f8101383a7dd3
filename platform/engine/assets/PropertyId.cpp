/*
 * Sends every name lookup through one process-wide table, built on first call so that ids made
 * during static initialisation work.
 */
#include "platform/engine/assets/PropertyId.h"

#include "platform/engine/assets/NameTable.h"

namespace Zemble {

namespace {
NameTable& Names() {
    static NameTable table;
    return table;
}
} // namespace

PropertyId::PropertyId(std::string_view name) : id(Intern(name)) {}

int PropertyId::Intern(std::string_view name) { return Names().Intern(name); }

std::string PropertyId::NameOf(int id) { return Names().NameOf(id); }

} // namespace Zemble
