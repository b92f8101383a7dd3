#pragma once
// AnimationClip: one animation asset, known by its name, with optional property curves that
// a timeline samples onto the object it animates.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/math/AnimationCurve.h"

namespace Zemble {

class GameObject;

class AnimationClip : public Object {
public:
    static constexpr const char* kAssetType = "AnimationClip";
    std::string TypeName() const override { return kAssetType; }

    // One animated property: the object at `path` below the animated root ("" is the root),
    // the component type ("Transform") and the property ("localPosition.x" ...).
    struct CurveBinding {
        std::string path;
        std::string type;
        std::string property;
        AnimationCurve curve;
    };

    // Sets (or replaces) the curve of a property.
    void SetCurve(const std::string& path, const std::string& type, const std::string& property, const AnimationCurve& curve);
    // The curve of a property, or null.
    const AnimationCurve* GetCurve(const std::string& path, const std::string& type, const std::string& property) const;
    // Forgets the curve of a property; false when it had none.
    bool RemoveCurve(const std::string& path, const std::string& type, const std::string& property);
    const std::vector<CurveBinding>& curves() const { return curves_; }
    bool empty() const { return curves_.empty(); }
    // Writes every transform curve at `time` onto the objects below `root`. Properties are
    // localPosition, localScale and localEulerAngles with .x, .y or .z.
    void SampleAnimation(GameObject* root, float time) const;
    // "<name> (AnimationClip)".
    std::string ToString() const { return name() + " (AnimationClip)"; }
    // Whether a transform property name is one that sampling writes.
    static bool IsTransformProperty(const std::string& property);

    float length = 0.0f;  // seconds
    float frameRate = 30.0f;
    // Whether playback wraps round at the end (else it holds the last frame).
    bool isLooping = false;

protected:
    std::unique_ptr<Object> CloneObject() const override {
        auto copy = std::make_unique<AnimationClip>();
        copy->length = length;
        copy->frameRate = frameRate;
        copy->isLooping = isLooping;
        copy->curves_ = curves_;
        return copy;
    }

private:
    std::vector<CurveBinding> curves_;
};

} // namespace Zemble
