/*
 * Forwards script calls to the SceneOptimize found above "Main/Models", and does nothing further
 * when there is none. Nothing is cached between calls, so a setting reaches only the scene present
 * at that moment and has to be sent again after a scene change. The effect and water levels take a
 * separate path, through the quality component on their own objects.
 */
#include "scene/SceneOptimizeMgr.h"

#include "render/materials/QualityControlActive.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/input/SystemInfo.h"
#include "scene/SceneOptimize.h"

namespace {

// An invalid active scene gives an empty name, which the callers only put into messages, the name
// check and sceneName.
std::string ActiveSceneName() {
    Zemble::Scene scene = Zemble::SceneManager::GetActiveScene();
    return scene.IsValid() ? scene.name() : std::string();
}

// A missing object and an object without the component are treated alike: the message is logged
// and null returned.
QualityControlActive* QualityGroup(const char* path, const char* missing) {
    Zemble::GameObject* go = Zemble::GameObject::Find(path);
    QualityControlActive* control = go ? go->GetComponent<QualityControlActive>() : nullptr;
    if (!control) Zemble::Debug::LogError(missing);
    return control;
}

constexpr const char* kWaters = "Main/Waters";
constexpr const char* kWatersMissing = "Waters quality control active component not exits.";
constexpr const char* kEffects = "Main/Effects";
constexpr const char* kEffectsMissing = "Effects quality control active component not exits.";

} // namespace

SceneOptimize* SceneOptimizeMgr::FindScene() {
    Zemble::GameObject* models = Zemble::GameObject::Find("Main/Models");
    if (!models) {
        Zemble::Debug::LogError("not found Main/Models   " + ActiveSceneName());
        return nullptr;
    }
    // The search includes inactive objects, so a scene whose root is switched off is still found.
    return models->GetComponentInParent<SceneOptimize>(true);
}

void SceneOptimizeMgr::StaticBatch() {
    const std::string name = ActiveSceneName();
    // A wrong name is only reported; the rest of the entry check still runs.
    if (!name.ends_with("_Main")) Zemble::Debug::LogError(Zemble::Format("场景名字请以_Main结尾, {0}", name));
    SceneOptimize* scene = FindScene();
    // A disabled optimiser counts as missing here, though the setters below still reach it.
    if (!scene || !scene->enabled()) {
        Zemble::Debug::LogError(Zemble::Format("没有找到SceneOptimize，将引发严重性能问题,  地编大佬，想什么呢？？？{0}", name));
        return;
    }
    scene->sceneName = name;
    // Despite the method's name, the work done on the scene is storing its name and switching its
    // "Lights" object off.
    scene->OptimizeLights();
}

void SceneOptimizeMgr::SetIsLowMaterial(bool isLow) {
    // True selects the middle variant (1); the low variant (2) is reached only through
    // SetMaterialQuality.
    if (SceneOptimize* scene = FindScene()) scene->SetMaterialQuality(isLow ? 1 : 0);
}

void SceneOptimizeMgr::SetMaterialQuality(int level) {
    // Rejected before the scene sees it, since the scene would store the level as current even
    // with no variant for it.
    if (level < 0 || level > 2) return;
    if (SceneOptimize* scene = FindScene()) scene->SetMaterialQuality(level);
}

void SceneOptimizeMgr::SetCenterPoint(Zemble::Transform* point) {
    if (SceneOptimize* scene = FindScene()) scene->centerPoint = point;
}

void SceneOptimizeMgr::SetCullDistances(std::vector<float> distances) {
    // UpdateCull stays idle until this has been called once; index 0 of the list belongs to
    // distance class 0.
    if (SceneOptimize* scene = FindScene()) scene->cullDistances = std::move(distances);
}

void SceneOptimizeMgr::SetCullDistanceFactor(float factor) {
    if (SceneOptimize* scene = FindScene()) scene->cullDistanceFactor = factor;
}

void SceneOptimizeMgr::SetForceCulling(bool force) {
    if (SceneOptimize* scene = FindScene()) scene->forceCulling = force;
}

void SceneOptimizeMgr::SetCullEnable(bool enable, bool apply) {
    if (SceneOptimize* scene = FindScene()) scene->SetCullEnable(enable, apply);
}

bool SceneOptimizeMgr::GetIsEnableGPUInstancing() {
    // Both the device and the switch must allow it, so turning the switch on has no effect on a
    // device without support.
    return Zemble::SystemInfo::supportsInstancing() && isEnableGPUInstancing;
}

void SceneOptimizeMgr::SetEffectsQualityLevel(int level) {
    if (QualityControlActive* c = QualityGroup(kEffects, kEffectsMissing)) c->ForceSetQualityLevel(level);
}

int SceneOptimizeMgr::GetEffectsQualityLevel() {
    QualityControlActive* c = QualityGroup(kEffects, kEffectsMissing);
    // A missing component reads as 0, so callers cannot tell it from a real level 0 except by the
    // log.
    return c ? c->GetQualityLevel() : 0;
}

void SceneOptimizeMgr::SetWatersQualityLevel(int level) {
    if (QualityControlActive* c = QualityGroup(kWaters, kWatersMissing)) c->ForceSetQualityLevel(level);
}

int SceneOptimizeMgr::GetWatersQualityLevel() {
    QualityControlActive* c = QualityGroup(kWaters, kWatersMissing);
    return c ? c->GetQualityLevel() : 0;
}
