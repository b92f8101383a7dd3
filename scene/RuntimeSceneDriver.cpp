/*
 * Sets up a playable test character when the component wakes, then turns keys, taps and panel
 * buttons into calls on the character's mover. Awake spawns the camera rig first and then the
 * role, whose mover, animator and follower the other methods use through checked references.
 * Walking goes through the mover, while taking off and landing tween the role's height directly.
 * The flags flying, takingOff and landing decide which input is accepted, and the tweens'
 * completion callbacks clear them. Gesture handlers sit in static events and are removed in
 * OnDestroy.
 */
#include "scene/RuntimeSceneDriver.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "actors/render/ActorRender.h"
#include "framework/assets/AssetIDFieldCodec.h"
#include "platform/engine/animation/RuntimeAnimatorController.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/gui/GUI.h"
#include "platform/engine/gui/GUILayout.h"
#include "platform/engine/gui/GUIPass.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Camera.h"
#include "platform/tween/TweenDriver.h"
#include "render/environment/scene/ShadowProjector.h"
#include "scene/SceneOptimizeMgr.h"
#include "framework/core/GameLayers.h"
#include "scene/SceneServices.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::RuntimeSceneDriver, ZEMBLE_FIELD(actorAsset), ZEMBLE_FIELD(minFlyOffset),
    ZEMBLE_FIELD(maxFlyHeight), ZEMBLE_FIELD(moveSpeed))

namespace Takrel {

using Fingertip::Touch::Gesture;
using Fingertip::Touch::TouchDriver;
using Twine::Tweening::FloatTweenRunner;
using Zemble::Vector3;

namespace {

constexpr float kTurnSpeed = 10;
// Landing and take-off write these into moveSpeed when their tweens finish, replacing whatever the
// slider had set.
constexpr float kWalkSpeed = 5;
constexpr float kFlySpeed = 15;
// The object name the gesture package's input component lives on.
constexpr const char* kTouchObjectName = "TouchDriver";

// No bit when the project has no walkable layer.
int WalkableMask() { return static_cast<int>(GameLayers::MaskOf(GameLayers::Walkable())); }

} // namespace

std::string RuntimeSceneDriver::ControllerPath(const std::string& assetName) {
    std::string stem = assetName;
    const std::string suffix = ".prefab";
    if (stem.size() >= suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0)
        stem.resize(stem.size() - suffix.size());
    long long number = 0;
    auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
    // The whole stem must be a number that fits: "12a" stops early, an empty stem has no digits
    // and an overlong one reports a range error, and each gives an empty path. "1201001.prefab"
    // passes, and 1201001 / 1000 = 1201 gives "TestController/Role/1201_ Controller2".
    if (stem.empty() || ec != std::errc() || end != stem.data() + stem.size()) return {};
    return "TestController/Role/" + std::to_string(number / 1000) + "_ Controller" + "2";
}

Zemble::GameObject* RuntimeSceneDriver::Spawn(const std::string& bundle, const std::string& asset) {
    // The development bundles' template (scene services); none installed, or a template that
    // is missing, yields null.
    const auto load = SceneServices::Get().loadGameObject;
    Zemble::GameObject* original = load ? load(bundle, asset) : nullptr;
    if (!original) {
        Zemble::Debug::LogError("RuntimeSceneDriver: no template " + bundle + " " + asset);
        return nullptr;
    }
    return Zemble::Object::Instantiate(original);
}

void RuntimeSceneDriver::Awake() {
    Zemble::GUIPass::EnsureInstalled();
    // Batching runs before the role is spawned, so the moving character is not yet in the scene.
    SceneOptimizeMgr::StaticBatch();
    SpawnRole();
    // The shadow projector and the centre point both follow the role, so neither is set up without
    // one.
    if (!role) return;
    if (auto* projector = Spawn("misc/projector_prefab", "HardShadowProjector.prefab"))
        if (auto* p = projector->GetComponentInChildren<Vesk::Rendering::ShadowProjector>(true)) p->SetTarget(role->transform());
    SceneOptimizeMgr::SetCenterPoint(role->transform());
}

void RuntimeSceneDriver::SpawnRole() {
    // The rig comes first because the main camera and its follower are looked up further down.
    Spawn("scenes_prefab", "CameraFollow.prefab");
    // Only the asset name is tested; when it is empty, the bundle is replaced along with it.
    if (actorAsset.AssetName().empty()) actorAsset = AssetID(kDefaultActorBundle, kDefaultActorAsset);
    role = Zemble::Ref<Zemble::GameObject>(Spawn(actorAsset.BundleName(), actorAsset.AssetName()));
    if (!role) return;
    if (auto* render = role->GetComponent<ActorRender>()) render->SetIsCastShadow(true);
    roleAnimator = Zemble::Ref<Zemble::Animator>(role->GetComponentInChildren<Zemble::Animator>());
    MoveableObject* mover = role->GetComponent<MoveableObject>();
    if (!mover) mover = role->AddComponent<MoveableObject>();
    roleMover = Zemble::Ref<MoveableObject>(mover);
    mover->SetPosition(transform()->position());
    // Measured after the mover has been given the driver's position, so flyHeight starts from the
    // ground at the role's place.
    flyHeight = mover->Height(GameLayers::Walkable(), role->transform()->position());
    // The callback holds its own reference to the animator, not the driver, and checks it because
    // the animator may be gone by then. Status 0 undoes the 1 set when a move starts.
    Zemble::Ref<Zemble::Animator> animator = roleAnimator;
    mover->SetMoveCallback([animator](int) {
        if (animator) animator->SetInteger("status", 0);
    });
    std::string path = ControllerPath(actorAsset.AssetName());
    // A name that is not a number ends the setup here: the role exists and the keys still move it,
    // but no follower is bound and no gesture handler is added.
    if (path.empty()) {
        Zemble::Debug::LogError("RuntimeSceneDriver: the character asset is not a number: " + actorAsset.AssetName());
        return;
    }
    if (roleAnimator)
        if (auto* controller = Zemble::Resources::Load<Zemble::RuntimeAnimatorController>(path)) roleAnimator->SetRuntimeAnimatorController(controller);
    if (Zemble::Camera* cam = Zemble::Camera::main())
        if (auto* follow = cam->gameObject()->GetComponentInParent<CameraFollow>()) {
            follow->SetTarget(role->transform());
            follow->SyncImmediate();
            cameraFollow = Zemble::Ref<CameraFollow>(follow);
        }
    Zemble::GameObject* gameRoot = Zemble::GameObject::Find("GameRoot");
    // Only a direct child of the game root counts as an existing touch driver; otherwise a
    // separate object is created for it.
    bool hasTouch = gameRoot && gameRoot->transform()->Find(kTouchObjectName);
    if (!hasTouch) Zemble::GameObject::Create(kTouchObjectName)->AddComponent<TouchDriver>();
    // The static events can outlive this component, so the handlers check a reference instead of
    // using a bare pointer. They are kept in members because OnDestroy must hand the same ones
    // back.
    Zemble::Ref<RuntimeSceneDriver> self(this);
    swipe_ = [self](Gesture* g) { if (self) self->OnSwipe(g); };
    pinch_ = [self](Gesture* g) { if (self) self->OnPinch(g); };
    tap_ = [self](Gesture* g) { if (self) self->OnSimpleTap(g); };
    TouchDriver::OnSwipe().Add(swipe_);
    TouchDriver::OnPinch().Add(pinch_);
    TouchDriver::OnSimpleTap().Add(tap_);
}

void RuntimeSceneDriver::OnDestroy() {
    TouchDriver::OnSwipe().Remove(swipe_);
    TouchDriver::OnPinch().Remove(pinch_);
    TouchDriver::OnSimpleTap().Remove(tap_);
}

void RuntimeSceneDriver::OnSwipe(Gesture* g) {
    if (cameraFollow) cameraFollow->Swipe(g->deltaPosition.x, g->deltaPosition.y);
}

void RuntimeSceneDriver::OnPinch(Gesture* g) {
    if (cameraFollow) cameraFollow->Pinch(g->deltaPinch);
}

void RuntimeSceneDriver::OnSimpleTap(Gesture* g) {
    // Taps steer only a role on the ground; they are ignored from the start of take-off until
    // landing is complete.
    if (flying || takingOff || landing || !roleMover) return;
    Zemble::Camera* cam = Zemble::Camera::main();
    if (!cam) return;
    Zemble::RaycastHit hit;
    // The nearest walkable hit is the goal.
    if (!Zemble::Physics::Raycast(cam->ScreenPointToRay(Vector3(g->position.x, g->position.y, 0)), hit, std::numeric_limits<float>::infinity(), WalkableMask()))
        return;
    roleMover->RotateTo(hit.point, kTurnSpeed);
    roleMover->MoveTo(hit.point, moveSpeed);
    if (roleAnimator) roleAnimator->SetInteger("status", 1);
}

void RuntimeSceneDriver::Update() {
    if (!roleMover) return;
    const std::pair<Zemble::KeyCode, Zemble::Vector2> keys[] = {
        {Zemble::KeyCode::W, {0, 1}}, {Zemble::KeyCode::S, {0, -1}}, {Zemble::KeyCode::A, {-1, 0}}, {Zemble::KeyCode::D, {1, 0}}};
    // Each held key makes its own Move call in table order, so with W and D held the goal for D is
    // given last.
    for (auto& [key, dir] : keys)
        if (Zemble::Input::GetKey(key)) Move(dir.x, dir.y);
}

void RuntimeSceneDriver::Move(float x, float y) {
    // Unlike taps, keys also work in level flight; only the two height tweens block them.
    if (takingOff || landing || !roleMover || !role) return;
    Zemble::Camera* cam = Zemble::Camera::main();
    // Turns the key direction into a rotation from forward, with roll dropped. D gives (1, 0, 0),
    // a yaw of 90 degrees, so the camera's forward becomes its right.
    Zemble::Quaternion turn = Zemble::Quaternion::FromToRotation(Vector3::forward, Vector3(x, 0, y));
    Vector3 e = turn.eulerAngles();
    turn = Zemble::Quaternion::Euler(e.x, e.y, 0);
    Vector3 forward = cam ? cam->transform()->forward() : Vector3::forward;
    // A camera looking down would otherwise shorten or tilt the direction; flattened, it yields a
    // level one.
    forward.y = 0;
    Vector3 turned = turn * forward;
    Vector3 d = Vector3(turned.x, 0, turned.z).normalized();
    Vector3 p = role->transform()->position();
    // The goal lies eight units ahead at the role's own height: from (10, 3, 5) heading (1, 0, 0)
    // it is (18, 3, 5). It is renewed in each frame while the key is held.
    Vector3 goal(p.x + 8 * d.x, p.y, p.z + 8 * d.z);
    roleMover->RotateTo(goal, kTurnSpeed);
    // A height that is not finite means no walkable ground at the goal; the role has then turned
    // towards it but gets no new move.
    if (!std::isfinite(roleMover->Height(GameLayers::Walkable(), goal))) return;
    roleMover->MoveTo(goal, moveSpeed);
    if (roleAnimator) roleAnimator->SetInteger("status", 1);
}

float RuntimeSceneDriver::GroundHeight() const {
    // The mover sits on the role's own object, so testing the mover covers the role as well.
    return roleMover ? roleMover->Height(GameLayers::Walkable(), role->transform()->position()) : 0.0f;
}

std::shared_ptr<FloatTweenRunner> RuntimeSceneDriver::TweenRoleHeight(float to, float duration) {
    Zemble::Ref<Zemble::GameObject> target = role;
    auto tween = std::make_shared<FloatTweenRunner>(
        Twine::Tweening::Core::Getter<float>([target] { return target ? target->transform()->position().y : 0.0f; }),
        Twine::Tweening::Core::Setter<float>([target](float v) {
            if (!target) return;
            // Position is read again at each step and only y is replaced, so sideways changes made
            // meanwhile survive. The captured reference lets the tween outlast the role.
            Vector3 p = target->transform()->position();
            target->transform()->SetPosition({p.x, v, p.z});
        }),
        to, duration);
    return tween;
}

void RuntimeSceneDriver::Fly() {
    if (flying || !roleMover) return;
    roleMover->StopMove();
    // Set at the start, not on arrival, so a second press is refused while takingOff is still
    // blocking movement.
    flying = true;
    takingOff = true;
    auto tween = TweenRoleHeight(flyHeight, 1.0f);
    Zemble::Ref<RuntimeSceneDriver> self(this);
    tween->onComplete = [self] {
        if (!self) return;
        if (self->roleMover) self->roleMover->SetIsFly(true);
        self->takingOff = false;
        self->moveSpeed = kFlySpeed;
    };
    Twine::Tweening::TweenDriver::Play(tween);
}

void RuntimeSceneDriver::Land() {
    if (!flying || !roleMover) return;
    float ground = GroundHeight();
    // Without walkable ground below there is no height to land on; the role keeps flying, as no
    // flag has been touched yet.
    if (!std::isfinite(ground)) {
        Zemble::Debug::LogError("不能在不可行走区域停止飞行！");
        return;
    }
    roleMover->StopMove();
    landing = true;
    auto tween = TweenRoleHeight(ground, 1.0f);
    Zemble::Ref<RuntimeSceneDriver> self(this);
    tween->onComplete = [self] {
        if (!self) return;
        self->landing = false;
        self->flying = false;
        if (auto* mover = self->roleMover.get()) {
            mover->SetIsFly(false);
            mover->SetOffset(Vector3());
            // The tween moved the transform without the mover, so the mover is given the landed
            // position once flight mode and offset are cleared.
            mover->SetPosition(self->role->transform()->position());
        }
        if (self->roleAnimator) self->roleAnimator->SetLayerWeight(1, 0);
        self->moveSpeed = kWalkSpeed;
    };
    Twine::Tweening::TweenDriver::Play(tween);
}

void RuntimeSceneDriver::TweenFlyHeight(float to, bool logSteps) {
    Zemble::Ref<RuntimeSceneDriver> self(this);
    // Tweens the stored height and hands each step to the mover, whereas TweenRoleHeight writes
    // the transform itself.
    auto tween = std::make_shared<FloatTweenRunner>(
        Twine::Tweening::Core::Getter<float>([self] { return self ? self->flyHeight : 0.0f; }),
        Twine::Tweening::Core::Setter<float>([self, logSteps](float v) {
            if (!self) return;
            if (logSteps) Zemble::Debug::LogError("=====" + std::to_string(v));
            self->flyHeight = v;
            if (self->roleMover) self->roleMover->SetSetFlyHeight(v);
        }),
        to, 0.2f);
    Twine::Tweening::TweenDriver::Play(tween);
}

void RuntimeSceneDriver::Rise() {
    // Refused within one unit of the limit: with a limit of 120, a height of 118 rises to 120 and
    // 119 stays.
    if (maxFlyHeight <= flyHeight + 1) return;
    TweenFlyHeight(flyHeight + 2, true);
}

void RuntimeSceneDriver::Descend() {
    float ground = roleMover ? GroundHeight() : 0.0f;
    // With ground at 10 and an offset of 2, a height of 14 drops to 12, while 13 is refused
    // because 13 - 1 is not above 12.
    if (flyHeight - 1 <= ground + minFlyOffset) return;
    TweenFlyHeight(flyHeight - 2, false);
}

void RuntimeSceneDriver::OnGUI() {
    using Zemble::GUI;
    using Zemble::GUILayout;
    using Zemble::Rect;
    float W = static_cast<float>(Zemble::Screen::width());
    float H = static_cast<float>(Zemble::Screen::height());
    GUI::Label(Rect(5, 5, 100, 25), std::string("Speed:"));
    // The walk and fly speeds, 5 and 15, both lie within the slider's range of 5 to 20.
    moveSpeed = GUI::HorizontalSlider(Rect(50, 10, 100, 100), moveSpeed, 5, 20);
    GUI::Label(Rect(5, 25, 100, 25), std::to_string(moveSpeed));
    GUI::Box(Rect(0, H - 100, 100, 100), std::string());
    GUILayout::BeginArea(Rect(0, H - 100, 100, 100));
    GUILayout::Label(std::string("飞行切换："));
    // This switches off the driver's whole object, so keyboard control stops along with the panel;
    // the gesture handlers stay registered until OnDestroy.
    if (GUILayout::Button(std::string("关闭此面板"))) gameObject()->SetActive(false);
    if (GUILayout::Button(std::string("飞行"))) Fly();
    if (GUILayout::Button(std::string("降落"))) Land();
    GUILayout::EndArea();
    // The height buttons appear once take-off is complete and stay until landing has finished,
    // since flying is cleared only then.
    if (flying && !takingOff) {
        GUI::Box(Rect(W - 100, H - 100, 100, 100), std::string());
        GUILayout::BeginArea(Rect(W - 100, H - 100, 100, 100));
        GUILayout::Label(std::string("飞行高度："));
        if (GUILayout::Button(std::string("上升"))) Rise();
        if (GUILayout::Button(std::string("下降"))) Descend();
        GUILayout::EndArea();
    }
}

} // namespace Takrel
