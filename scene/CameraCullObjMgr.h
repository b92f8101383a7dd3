#pragma once
// The registry of the distance-culled decorations. It re-evaluates them at most five times a
// second (the camera follow calls Refresh every frame); the scene optimisation switches culling
// off and on, and the game's stop forgets every object.
#include <cstddef>
#include <set>

#include "framework/core/Singleton.h"

class CameraCullObj;

class CameraCullObjMgr : public Takrel::Singleton<CameraCullObjMgr> {
public:
    static constexpr float kRefreshInterval = 0.2f;

    void Register(CameraCullObj* object) { objects_.insert(object); }
    void Unregister(CameraCullObj* object) { objects_.erase(object); }
    void Refresh();
    void SetEnabled(bool enabled, bool refreshNow);
    void OnGameStop();

    float lastRefreshTime() const { return lastRefreshTime_; }
    bool isEnabled() const { return isEnabled_; }
    size_t objectCount() const { return objects_.size(); }
    // A fresh state (tests).
    void Reset() {
        objects_.clear();
        isEnabled_ = true;
        lastRefreshTime_ = 0.0f;
    }

private:
    void RefreshAll(bool enabled);

    float lastRefreshTime_ = 0.0f;
    std::set<CameraCullObj*> objects_;
    bool isEnabled_ = true;
};
