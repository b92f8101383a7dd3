#pragma once
// What an actor's render component switches on the attachments below it (effects off while
// culled, scene optimisation, effect quality override). Attachment components implement it,
// so the render component finds them by this face alone.
class IAttachEffectSwitch {
public:
    virtual ~IAttachEffectSwitch() = default;
    virtual void SetIsDisableEffect(bool disable) = 0;
    virtual void SetIsSceneOptimize(bool disable, int qualityLevel) = 0;
    virtual void SetEffectQualityOverrideFlag(int flag) = 0;
};
