/*
 * Keeps raw pointers to the registered objects and refreshes them on a timer or when culling is
 * toggled.
 */
#include "scene/CameraCullObjMgr.h"

#include <vector>

#include "platform/engine/core/Time.h"
#include "scene/CameraCullObj.h"

void CameraCullObjMgr::RefreshAll(bool enabled) {
    // A refresh may activate objects whose own code registers more.
    const std::vector<CameraCullObj*> objects(objects_.begin(), objects_.end());
    for (CameraCullObj* object : objects) {
        // An earlier refresh in this loop may have unregistered this object, leaving a stale
        // pointer in the snapshot.
        if (objects_.count(object)) object->RefreshCullStatus(enabled);
    }
}

void CameraCullObjMgr::Refresh() {
    const float now = Zemble::Time::time();
    if (now - lastRefreshTime_ < kRefreshInterval) return;
    lastRefreshTime_ = now;
    RefreshAll(isEnabled_);
}

void CameraCullObjMgr::SetEnabled(bool enabled, bool refreshNow) {
    if (enabled == isEnabled_) return;
    isEnabled_ = enabled;
    if (refreshNow) RefreshAll(enabled);
}

// Culling stays disabled afterwards until SetEnabled(true) or Reset.
void CameraCullObjMgr::OnGameStop() {
    objects_.clear();
    isEnabled_ = false;
}
