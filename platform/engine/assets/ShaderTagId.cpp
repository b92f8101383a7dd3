/*
 * Interns tag names in one process-wide table, built on first use so that tags can be made during
 * static initialisation.
 */
#include "platform/engine/assets/ShaderTagId.h"

#include "platform/engine/assets/NameTable.h"

namespace Zemble {

namespace {
NameTable& Tags() {
    static NameTable table;
    return table;
}
} // namespace

const ShaderTagId ShaderTagId::none;

ShaderTagId::ShaderTagId(std::string_view name) : id(name.empty() ? 0 : Tags().Intern(name)) {}

std::string ShaderTagId::name() const { return Tags().NameOf(id); }

} // namespace Zemble
