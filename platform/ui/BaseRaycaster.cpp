/*
 * Keeps the process-wide list of enabled raycasters and finds the outermost caster above each one.
 * OnEnable adds a caster to the list, and both OnDisable and the destructor remove it. The list
 * holds raw pointers, so a caster must leave it before its memory goes.
 */
#include "platform/ui/BaseRaycaster.h"

#include <algorithm>
#include <limits>

namespace Zemble::EventSystems {

ZEMBLE_REGISTER_COMPONENT(BaseRaycaster)

namespace {
std::vector<BaseRaycaster*>& Raycasters() {
    // Never destroyed: casters may still leave it while the program exits.
    static auto* list = new std::vector<BaseRaycaster*>();
    return *list;
}
} // namespace

BaseRaycaster::~BaseRaycaster() {
    auto& list = Raycasters();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<BaseRaycaster*>& BaseRaycaster::GetRaycasters() { return Raycasters(); }

// The lowest possible value, so a caster that does not override this ranks behind those that
// return more.
int BaseRaycaster::sortOrderPriority() const { return std::numeric_limits<int>::min(); }
int BaseRaycaster::renderOrderPriority() const { return std::numeric_limits<int>::min(); }

BaseRaycaster* BaseRaycaster::rootRaycaster() const {
    // Cached until a change of parent or canvas hierarchy clears it.
    if (!rootRaycaster_) {
        // The outermost caster among this object and its parents.
        BaseRaycaster* root = const_cast<BaseRaycaster*>(this);
        for (GameObject* go = gameObject() ? gameObject()->ParentObject() : nullptr; go; go = go->ParentObject())
            if (auto* caster = go->GetComponent<BaseRaycaster>()) root = caster;
        rootRaycaster_ = root;
    }
    return rootRaycaster_.get();
}

void BaseRaycaster::OnEnable() {
    auto& list = Raycasters();
    // The search keeps a caster from being listed twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void BaseRaycaster::OnDisable() {
    auto& list = Raycasters();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

} // namespace Zemble::EventSystems
