#pragma once
// On a camera: just before the camera culls, hides the registered renderer wrappers that none
// of their boxes shows in its view; just after it has rendered, shows them again.
#include <array>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Plane.h"
#include "platform/engine/render/Camera.h"

namespace Takrel {

class CullingCamera : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(CullingCamera, Zemble::ScriptBehaviour)
public:
    Zemble::Camera* cullCamera() const { return cullCamera_.get(); }
    const std::array<Zemble::Plane, 6>& planes() const { return planes_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BeforeCull();
    void AfterRender();

    Zemble::Ref<Zemble::Camera> cullCamera_;
    std::array<Zemble::Plane, 6> planes_{};
    int beginHandle_ = -1;
    int endHandle_ = -1;
    bool hiding_ = false;
};

} // namespace Takrel
