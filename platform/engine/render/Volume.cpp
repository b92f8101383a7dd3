#include "platform/engine/render/Volume.h"

#include <algorithm>

namespace Zemble {
namespace {
// Never destroyed: volumes may die in teardown at exit.
std::vector<Volume*>& Made() {
    static auto* volumes = new std::vector<Volume*>();
    return *volumes;
}
} // namespace

Volume::Volume() { Made().push_back(this); }
Volume::~Volume() { std::erase(Made(), this); }
const std::vector<Volume*>& Volume::all() { return Made(); }

} // namespace Zemble

ZEMBLE_REGISTER_COMPONENT(Zemble::Volume, ZEMBLE_FIELD(isGlobal), ZEMBLE_FIELD(priority), ZEMBLE_FIELD(weight), ZEMBLE_FIELD(blendDistance),
                          ZEMBLE_FIELD(sharedProfile))
