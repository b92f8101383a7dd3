#pragma once
// Turns a sky object with the hour of the day and sets the global light-map intensity and the
// procedural sky box's transparency and colour from curves and a gradient.
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Gradient.h"
#include "platform/engine/math/Vector3.h"

namespace Vesk::Rendering::Environment {

class QzPruSkyBox;

class QzDayAndNight : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(QzDayAndNight, Zemble::ScriptBehaviour)
public:
    // Serialised.
    Zemble::Ref<Zemble::GameObject> sky;
    Zemble::Vector3 skyDegree;
    float initialHour = 0;
    float hours = 0;
    float degreesPerHour = 30;
    Zemble::AnimationCurve lightMapAniCurve = Zemble::AnimationCurve::Linear(0, 0, 24, 1);
    Zemble::Ref<QzPruSkyBox> skyBox;
    Zemble::AnimationCurve skyAniCurve = Zemble::AnimationCurve::Linear(0, 0, 24, 1);
    Zemble::Gradient gradient;

    // The editor's edit hook: keeps `hours` within one day.
    void OnValidate();
    // Degrees of the hour's turn, keeping the sign of the hour difference.
    static float HourAngle(float hours, float initialHour, float degreesPerHour);

protected:
    void Start() override;
    void Update() override;
};

} // namespace Vesk::Rendering::Environment
