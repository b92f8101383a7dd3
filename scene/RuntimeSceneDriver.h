#pragma once
// RuntimeSceneDriver: walks and flies a test character through a map scene without the game's
// scripts: spawns the camera rig, the character and its shadow projector from the development
// bundles, binds the main camera's follower to the character, and drives it by keyboard (W, S,
// A, D), taps, swipes and pinches (the camera), and an on-screen flight panel.
#include <functional>
#include <memory>
#include <string>

#include "actors/movement/MoveableObject.h"
#include "framework/assets/AssetID.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/gestures/TouchDriver.h"
#include "platform/tween/Tween.h"
#include "scene/CameraFollow.h"

namespace Takrel {

class RuntimeSceneDriver : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(RuntimeSceneDriver, Zemble::ScriptBehaviour)
public:
    static constexpr const char* kDefaultActorBundle = "actors/role/1201001_prefab";
    static constexpr const char* kDefaultActorAsset = "1201001.prefab";

    AssetID actorAsset;
    Zemble::Ref<CameraFollow> cameraFollow;
    float minFlyOffset = 2;
    float maxFlyHeight = 120;
    Zemble::Ref<Zemble::GameObject> role;
    Zemble::Ref<Zemble::Animator> roleAnimator;
    Zemble::Ref<MoveableObject> roleMover;
    Zemble::Vector3 reserved;
    float moveSpeed = 5;
    float flyHeight = 0;
    bool flying = false;
    bool takingOff = false;
    bool landing = false;

    // "TestController/Role/<n>_ Controller2" for a character asset "<digits>.prefab", n being
    // the number divided by 1000; empty when the name is not a whole number.
    static std::string ControllerPath(const std::string& assetName);

    void Move(float x, float y);
    void Fly();
    void Land();
    void Rise();
    void Descend();
    void OnSwipe(Fingertip::Touch::Gesture* g);
    void OnPinch(Fingertip::Touch::Gesture* g);
    void OnSimpleTap(Fingertip::Touch::Gesture* g);

protected:
    void Awake() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    Zemble::GameObject* Spawn(const std::string& bundle, const std::string& asset);
    void SpawnRole();
    float GroundHeight() const;
    std::shared_ptr<Twine::Tweening::FloatTweenRunner> TweenRoleHeight(float to, float duration);
    void TweenFlyHeight(float to, bool logSteps);

    Fingertip::Touch::TouchDriver::GestureEvent::Handler swipe_, pinch_, tap_;
};

} // namespace Takrel
