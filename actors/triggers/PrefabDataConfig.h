/*
 * Groups plain records into four members: controller tables, trigger lists, blink times and
 * timeline events. Nothing here validates or converts, so ranges and consistency are up to the
 * code that fills and reads the tree. Records are held by value, and only a footstep entry refers
 * to live engine objects.
 */
#pragma once
// The configuration one character template carries (controller tables, triggers by kind,
// blink times, timeline event times) as a plain data tree. New records hold the defaults
// below; the fields with numbered names have no fixed role.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actors/components/EffectControl.h"
#include "actors/movement/Footprint.h"
#include "framework/assets/AssetID.h"
#include "platform/engine/core/Ref.h"

namespace Takrel {

class PrefabDataConfig {
public:
    // The numbers are written out and 32 bits wide; data that stores them as integers depends on
    // them staying unchanged.
    enum class HurtPositionEnum : int32_t { Root = 0, HurtPoint = 1 };
    enum class HurtRotationEnum : int32_t { Target = 0, HitDirection = 1 };

    struct ProjectileData {
        std::string action;
        HurtPositionEnum hurtPosition = HurtPositionEnum::Root;
        AssetID projectile = AssetID::Empty;
        std::string text1, text2;
        float value1 = 0, value2 = 0;
        std::string text3, text4;
    };

    // Carries two independent placement pairs, hurtPosition with hurtRotation and hitPosition with
    // hitRotation, so setting one pair leaves the other at Root and Target. hitInterval is text,
    // unlike hitCount, and has to be parsed before any arithmetic.
    struct HurtData {
        std::string action;
        AssetID hurtEffect = AssetID::Empty;
        std::string text1;
        HurtPositionEnum hurtPosition = HurtPositionEnum::Root;
        HurtRotationEnum hurtRotation = HurtRotationEnum::Target;
        int32_t hitCount = 0;
        std::string hitInterval;
        std::string text2;
        float value1 = 0, value2 = 0, value3 = 0, value4 = 0;
        AssetID hitEffect = AssetID::Empty;
        std::string text3;
        HurtPositionEnum hitPosition = HurtPositionEnum::Root;
        HurtRotationEnum hitRotation = HurtRotationEnum::Target;
        std::string text4;
    };

    struct QualityCtrlData {
        std::string text1;
        int32_t number1 = 0;
    };

    // Projectiles and hurts each carry their own action string. Nothing here keeps those strings
    // unique or pairs the two lists, so a lookup must allow for duplicates and for no match.
    struct ActorControllerData {
        std::vector<ProjectileData> projectiles;
        std::vector<HurtData> hurts;
        AssetID beHurtEffect = AssetID::Empty;
        std::string text1, text2;
        bool beHurtAttach = false;
        float value1 = 0;
        std::vector<QualityCtrlData> qualityControls;
    };

    // The flags are independent and start false; no combination is ruled out here. referenceNode
    // is a name, not a reference to a transform.
    struct TriggerEffect {
        std::string text1;
        float value1 = 0, value2 = 0;
        std::string text2;
        AssetID effectAsset = AssetID::Empty;
        bool playAtTarget = false;
        std::string referenceNode;
        bool isAttach = false, isRotation = false, flag1 = false;
        std::string text3, text4;
        bool flag2 = false;
    };

    struct TriggerHalt {
        std::string text1;
        float value1 = 0, value2 = 0, value3 = 0, value4 = 0, value5 = 0;
    };

    struct TriggerSound {
        std::string text1;
        float value1 = 0;
        AssetID audioAsset = AssetID::Empty;
        std::string text2;
        bool flag1 = false, flag2 = false;
    };

    // Unlike the other trigger records, a new entry is not all zero: number1 starts at 2 and delay
    // at 0.2.
    struct CameraShakeData {
        std::string text1, text2;
        int32_t number1 = 2;
        float value1 = 0.05f;
        float value2 = 0.5f;
        float delay = 0.2f;
        float value3 = 0;
    };

    struct CameraFOV {
        std::string text1;
        float value1 = 0, fieldOfView = 0, duration = 0;
    };

    // Alpha starts at 0 as well, so a default colour is fully transparent black, not opaque black.
    struct FadeColor {
        float r = 0, g = 0, b = 0, a = 0;
    };

    // An empty color means none was given, which differs from a colour whose components are all 0;
    // test it before reading.
    struct SceneFade {
        std::string text1;
        float value1 = 0;
        std::optional<FadeColor> color;
        float fadeIn = 0, hold = 0, fadeOut = 0;
    };

    struct Vector3Data {
        float x = 0, y = 0, z = 0;
    };

    // Both Ref members start unset, so test them before use.
    struct FootStep {
        std::string text1;
        float value1 = 0;
        std::string footNode;
        Zemble::Ref<Footprint> footprint;
        Zemble::Ref<EffectControl> footstepDust;
        AssetID audioAsset;
        std::string text2;
        AssetID asset2;
        std::string text3;
    };

    // The list names match those of ActorTriggers, one for each kind; an empty list means no
    // trigger of that kind.
    struct ActorTriggersData {
        std::vector<TriggerEffect> effects;
        std::vector<TriggerHalt> halts;
        std::vector<TriggerSound> sounds;
        std::vector<CameraShakeData> cameraShakes;
        std::vector<CameraFOV> cameraFOVs;
        std::vector<SceneFade> sceneFades;
        std::vector<FootStep> footsteps;
    };

    struct ActorBlinkerData {
        float fadeInTime = 0, holdTime = 0, fadeOutTime = 0;
    };

    // Holds a name and a time like AnimatorTimelineBehaviour::TimelineEvent, but no loop count or
    // fired flag, so it carries no playback state.
    struct TimeLineData {
        std::string eventName;
        float normalizedTime = 0;
        std::string text1;
    };

    ActorControllerData actorController;
    ActorTriggersData actorTriggers;
    ActorBlinkerData actorBlinker;
    std::vector<TimeLineData> timeLines;
};

} // namespace Takrel
