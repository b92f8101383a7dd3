/*
 * Stores property curves and writes the transform ones onto a hierarchy at a given time. A curve
 * is keyed by path, type and property together, and SetCurve keeps each key unique.
 * SampleAnimation and IsTransformProperty both rely on SplitProperty, so they agree on which
 * property names can be written.
 */
#include "platform/engine/animation/AnimationClip.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace Zemble {

namespace {

// Which vector a transform property names and which of its axes.
bool SplitProperty(const std::string& property, std::string& vector, int& axis) {
    auto dot = property.rfind('.');
    // Exactly one character must follow the last dot. In "localPosition.x" the dot is at 13 and
    // the size is 15, so it passes; "localPosition.xy" does not.
    if (dot == std::string::npos || dot + 2 != property.size()) return false;
    char c = property[dot + 1];
    axis = c == 'x' ? 0 : c == 'y' ? 1 : c == 'z' ? 2 : -1;
    vector = property.substr(0, dot);
    // The outputs may be filled in even when this is false, so callers must test the result before
    // using them.
    return axis >= 0 && (vector == "localPosition" || vector == "localScale" || vector == "localEulerAngles");
}

// Any axis other than 0 or 1 writes z; SplitProperty has already limited it to 0, 1 or 2.
void SetAxis(Vector3& v, int axis, float value) {
    if (axis == 0) v.x = value;
    else if (axis == 1) v.y = value;
    else v.z = value;
}

} // namespace

bool AnimationClip::IsTransformProperty(const std::string& property) {
    std::string vector;
    int axis = 0;
    return SplitProperty(property, vector, axis);
}

void AnimationClip::SetCurve(const std::string& path, const std::string& type, const std::string& property,
                             const AnimationCurve& curve) {
    for (auto& b : curves_) {
        if (b.path == path && b.type == type && b.property == property) {
            // Replacing in place keeps the binding's position, and so its turn in sampling.
            b.curve = curve;
            return;
        }
    }
    curves_.push_back({path, type, property, curve});
}

// The pointer leads into curves_, so adding or removing a curve may leave it dangling.
const AnimationCurve* AnimationClip::GetCurve(const std::string& path, const std::string& type, const std::string& property) const {
    for (auto& b : curves_)
        if (b.path == path && b.type == type && b.property == property) return &b.curve;
    return nullptr;
}

bool AnimationClip::RemoveCurve(const std::string& path, const std::string& type, const std::string& property) {
    auto it = std::find_if(curves_.begin(), curves_.end(), [&](const CurveBinding& b) {
        return b.path == path && b.type == type && b.property == property;
    });
    if (it == curves_.end()) return false;
    curves_.erase(it);
    return true;
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    if (!root) return;
    for (const auto& b : curves_) {
        // Curves of other component types can be stored but are passed over here.
        if (b.type != "Transform") continue;
        std::string vector;
        int axis = 0;
        if (!SplitProperty(b.property, vector, axis)) continue;
        Transform* t = b.path.empty() ? root->transform() : root->transform()->Find(b.path);
        // A path that finds no object skips only this curve; the others are still applied.
        if (!t) continue;
        float value = b.curve.Evaluate(time);
        if (vector == "localPosition") {
            // Reads the whole vector, changes one axis and writes it back, so axes without a curve
            // keep their values.
            Vector3 p = t->localPosition();
            SetAxis(p, axis, value);
            t->SetLocalPosition(p);
        } else if (vector == "localScale") {
            Vector3 s = t->localScale();
            SetAxis(s, axis, value);
            t->SetLocalScale(s);
        } else {
            Vector3 e = t->localEulerAngles();
            SetAxis(e, axis, value);
            t->SetLocalEulerAngles(e);
        }
    }
}

} // namespace Zemble
