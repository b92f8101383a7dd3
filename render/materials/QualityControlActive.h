#pragma once
// Switches its targets (child objects and components) on or off by quality level: the global
// level, unless an override is set; scene optimisation forces levels on it. Main thread only.
#include <vector>

#include "render/materials/ControlItem.h"
#include "render/materials/QualityConfig.h"
#include "platform/engine/core/ScriptBehaviour.h"

class QualityControlActive : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(QualityControlActive, Zemble::ScriptBehaviour)
public:
    // Follows `level` instead of the global level, applying it at once.
    void SetOverrideLevel(int level);
    // Back to following the global level, applying it.
    void ResetOverrideLevel();
    // Applies a level now; the override stays as it is.
    void ForceSetQualityLevel(int level) { ApplyLevel(level); }
    // The level last applied (-1 before any).
    int GetQualityLevel() const { return appliedLevel_; }
    int overrideLevel() const { return overrideLevel_; }

    std::vector<Takrel::ControlItem> controls;
    bool isBestFlagByArt = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyLevel(int level);
    void FollowGlobal();

    int overrideLevel_ = -1;
    int appliedLevel_ = -1;
    QualityConfig::ListenerNode qualityChangedNode_ = 0;
};
