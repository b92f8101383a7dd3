#pragma once
// Copies chosen parameters every frame from another animator to the one on this object (a
// rider's or a weapon's animator following the body).
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class Animator;
}

namespace Takrel {

class AnimatorSynchronizer : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(AnimatorSynchronizer, Zemble::ScriptBehaviour)
public:
    // Editor-set names, turned into hashes once when the component wakes.
    std::vector<std::string> booleanParams;
    std::vector<std::string> integerParams;
    std::vector<std::string> floatParams;

    Zemble::Animator* Source() const { return source_.get(); }
    void SetSource(Zemble::Animator* value) { source_ = value; }

protected:
    void Awake() override;
    void Update() override;

private:
    Zemble::Ref<Zemble::Animator> source_;
    Zemble::Ref<Zemble::Animator> animator_;
    std::vector<int> booleanParamKeys_;
    std::vector<int> integerParamKeys_;
    std::vector<int> floatParamKeys_;
};

} // namespace Takrel
