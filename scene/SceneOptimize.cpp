/*
 * Registers the children of three roots under "Main" once in Awake, giving each a distance class,
 * and then walks that list in slices. UpdateCull compares each entry with the centre point and
 * SetVisible writes the rendering-layer masks, so objects stay active while hidden. The cull
 * distances have to be supplied before the pass does anything. Material swapping is separate: it
 * remembers each renderer's first material and picks variants from materialList by it.
 */
#include "scene/SceneOptimize.h"

#include <algorithm>
#include <array>

#include "render/materials/QualityConfig.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "framework/core/GameLayers.h"
#include "scene/CameraCullObjMgr.h"
#include "scene/SceneServices.h"

ZEMBLE_REGISTER_COMPONENT(SceneOptimize, ZEMBLE_FIELD(cullDistanceFactor), ZEMBLE_FIELD(sceneName),
                          ZEMBLE_FIELD(isAllowHighPerformance), ZEMBLE_FIELD(forceCulling), ZEMBLE_FIELD(materialList))

namespace {

constexpr const char* kAlphaTest = "ENABLE_ALPHA_TEST";

// Prefers the renderer's own MeshFilter and otherwise takes the first skinned mesh at or below the
// object. No mesh counts as 0 vertices, which Classify reports as kNoVertices.
int VertexCount(Zemble::Renderer* r) {
    Zemble::Mesh* mesh = nullptr;
    if (auto* filter = r->GetComponent<Zemble::MeshFilter>()) {
        mesh = filter->sharedMesh.get();
    } else if (auto* skinned = r->gameObject()->GetComponentInChildren<Zemble::SkinnedMeshRenderer>(true)) {
        mesh = skinned->sharedMesh.get();
    }
    return mesh ? static_cast<int>(mesh->vertices().size()) : 0;
}

bool AlphaTested(Zemble::Renderer* r) {
    Zemble::Material* m = r->sharedMaterial();
    return m && m->IsKeywordEnabled(kAlphaTest);
}

// The limits are squared lengths, matching the squared bounds diagonal passed in: 100 is a
// diagonal of 10, 625 is 25, 90000 is 300. A diagonal of 300 or more falls through to 10, the
// class that is never culled.
int BaseClass(float s) {
    static constexpr std::array<float, 10> limits{100, 625, 900, 1225, 1600, 2500, 3600, 10000, 40000, 90000};
    for (size_t i = 0; i < limits.size(); ++i)
        if (s < limits[i]) return static_cast<int>(i);
    return 10;
}

} // namespace

// A 10 x 1 x 1 rail has a squared diagonal of 102, so class 1; its ratio of 10 adds 2, giving 3. A
// 3 x 3 x 3 box with 500 vertices and no alpha test starts at 0 and ends at 2 through the
// light-mesh rule.
int SceneOptimize::Classify(const Measure& m) {
    if (m.vertexCount == 0) return kNoVertices;
    const Zemble::Vector3& v = m.size;
    int cls = BaseClass(v.x * v.x + v.y * v.y + v.z * v.z);
    // Thin objects (rails, poles, planks) are seen from farther than their volume suggests.
    if (cls <= 3 && v.x > 0 && v.y > 0 && v.z > 0) {
        const std::array<float, 6> ratios{v.x / v.y, v.y / v.x, v.x / v.z, v.z / v.x, v.y / v.z, v.z / v.y};
        // The largest threshold is tried first and only one applies: a ratio of 4 or more adds 2,
        // while 3 or 2 adds 1 through integer division. The check above keeps flat bounds with a
        // zero side out of the divisions.
        for (int n : {4, 3, 2}) {
            if (std::any_of(ratios.begin(), ratios.end(), [n](float r) { return r >= static_cast<float>(n); })) {
                cls += n / 2;
                break;
            }
        }
    }
    if (m.vertexCount <= 2999 && !m.alphaTest && cls <= 1) cls += 2;
    if (cls > 5 && m.vertexCount > 4000 && m.alphaTest) cls -= 1;
    if (m.importantLayer) cls += 2;
    // Without the clamp an important object of class 9 would reach 11 and be taken for one without
    // vertices; it ends at 10 and is never culled.
    return std::clamp(cls, 0, 10);
}

void SceneOptimize::Awake() {
    if (gameObject()->name() != "Main") {
        Zemble::Debug::LogError("请将SceneOptimize脚本挂在Main节点上", this);
        return;
    }
    // On any other object the list stays empty, so the culling pass has nothing to visit.
    cullEntries_.clear();
    FillFrom("Main/Models");
    FillFrom("Main/Animations");
    FillFrom("Main/Waters");
    Zemble::Debug::LogFormat("total CullingObj {0}", static_cast<int>(cullEntries_.size()));
    CollectLodRenderers();
}

void SceneOptimize::FillFrom(const char* rootPath) {
    Zemble::GameObject* root = Zemble::GameObject::Find(rootPath);
    if (!root) return;
    Zemble::Transform* rt = root->transform();
    for (int i = 0; i < rt->childCount(); ++i) {
        Zemble::Transform* child = rt->GetChild(i);
        // Inactive children are left out here, so a renderer switched on later is not part of its
        // entry.
        std::vector<Zemble::Renderer*> renderers = child->gameObject()->GetComponentsInChildren<Zemble::Renderer>(false);
        if (renderers.empty()) continue;
        Measure m;
        if (renderers.size() == 1) {
            m.size = renderers[0]->bounds().size();
            m.vertexCount = VertexCount(renderers[0]);
            m.alphaTest = AlphaTested(renderers[0]);
        } else {
            // The box starts as a point at the child's position, so the measured size covers that
            // position as well as every renderer.
            Zemble::Bounds b(child->position(), Zemble::Vector3::zero);
            for (Zemble::Renderer* r : renderers) {
                b.Encapsulate(r->bounds());
                m.vertexCount += VertexCount(r);
                m.alphaTest = m.alphaTest || AlphaTested(r);
            }
            m.size = b.size();
        }
        m.importantLayer = child->gameObject()->layer() == GameLayers::ImportantCulling2();
        const int cls = Classify(m);
        // Children without vertices are not registered, so the pass never touches their masks.
        if (cls == kNoVertices) continue;
        CullEntry entry;
        entry.transform = child;
        entry.distanceClass = cls;
        for (Zemble::Renderer* r : renderers) {
            entry.renderers.emplace_back(r);
            // The original mask is saved at the same index as its renderer; SetVisible relies on
            // the two lists staying parallel.
            entry.masks.push_back(r ? r->renderingLayerMask : 1u);
        }
        cullEntries_.push_back(std::move(entry));
    }
}

void SceneOptimize::CollectLodRenderers() {
    // Cleared first, so each early return below leaves the LOD unmanaged and its renderers under
    // ordinary distance culling.
    lodManaged_ = false;
    sceneLod_ = Zemble::GameObject::Find("SRPSceneLOD");
    // The scene LOD's renderers, where start-up installed the seam to it (scene services).
    const auto lodRenderers = SceneServices::Get().lodRenderers;
    if (!sceneLod_ || !lodRenderers) return;
    std::vector<Zemble::Renderer*> found;
    if (!lodRenderers(sceneLod_.get(), found)) return;
    lodManaged_ = true;
    lodRenderers_.clear();
    for (Zemble::Renderer* r : found)
        if (r) lodRenderers_.insert(r->GetInstanceID());
}

void SceneOptimize::OnDestroy() { lodRenderers_.clear(); }

// Scans all objects until the root is found, then answers from the held reference; if that object
// is destroyed the scan starts again.
bool SceneOptimize::GameRootRunning() {
    if (gameRoot_) return true;
    for (Zemble::Object* o : Zemble::Object::AllObjects()) {
        if (o->TypeName() == "GameRoot") {
            gameRoot_ = o;
            return true;
        }
    }
    return false;
}

void SceneOptimize::Update() {
    // The game's own frame drives culling through the scripts; the pass here serves scenes
    // opened without the game (scene checks, tools).
    if (!GameRootRunning()) UpdateCull();
}

void SceneOptimize::SetVisible(CullEntry& entry, bool visible) {
    // Renderers managed by the scene LOD keep their masks untouched unless culling is forced.
    const bool skipLod = lodManaged_ && !forceCulling;
    for (size_t i = 0; i < entry.renderers.size(); ++i) {
        Zemble::Renderer* r = entry.renderers[i].get();
        if (!r) continue;
        if (skipLod && lodRenderers_.count(r->GetInstanceID())) continue;
        r->renderingLayerMask = visible ? entry.masks[i] : 0u;
    }
}

Zemble::Camera* SceneOptimize::MainCamera() {
    Zemble::Camera* camera = mainCamera_.get();
    if (camera && camera->isActiveAndEnabled() && camera->CompareTag("MainCamera")) return camera;
    camera = Zemble::Camera::main();
    mainCamera_ = camera;
    return camera;
}

void SceneOptimize::UpdateCull() {
    if (!cullDistances) return;
    Zemble::Camera* main = MainCamera();
    if (!main) return;
    // Without a centre point the main camera becomes it, and culling starts with the next call.
    if (!centerPoint) {
        centerPoint = main->transform();
        return;
    }
    const int level = QualityConfig::QualityLevel();
    // With 450 entries at level 0 the calls cover 0 to 199, 200 to 399 and 400 to 449, so a change
    // takes up to three calls to reach every entry.
    const int budget = level == 0 ? 200 : level == 1 ? 100 : 50;
    const std::vector<float>& distances = *cullDistances;
    const Zemble::Vector3 centre = centerPoint->position();
    const int count = static_cast<int>(cullEntries_.size());
    const int end = std::min(count, cullCursor + budget);
    for (int i = cullCursor; i < end; ++i) {
        CullEntry& entry = cullEntries_[static_cast<size_t>(i)];
        // A class beyond the supplied distances has no limit to compare with, so its objects are
        // left as they are.
        if (entry.distanceClass == kNeverCulled || entry.distanceClass >= static_cast<int>(distances.size())) continue;
        Zemble::Transform* t = entry.transform.get();
        if (!t) continue;
        // While culling is off the pass keeps running and gives the saved masks back slice by
        // slice.
        if (!cullEnabled) {
            SetVisible(entry, true);
            continue;
        }
        const float d = distances[static_cast<size_t>(entry.distanceClass)] * cullDistanceFactor;
        const float dd = d * d;
        // A distance or factor of 0 means no limit for the class, not hiding everything.
        if (dd == 0.0f) {
            SetVisible(entry, true);
            continue;
        }
        const Zemble::Vector3 delta = t->position() - centre;
        // Compares squared lengths, which avoids a square root per entry; an object exactly at the
        // limit is still shown.
        SetVisible(entry, delta.x * delta.x + delta.y * delta.y + delta.z * delta.z <= dd);
    }
    cullCursor = end >= count ? 0 : end;
}

void SceneOptimize::SetCullEnable(bool enable, bool apply) {
    cullEnabled = enable;
    if (!enable && apply) {
        if (!cullDistances) return;
        for (CullEntry& entry : cullEntries_) {
            if (entry.distanceClass == kNeverCulled || entry.distanceClass >= static_cast<int>(cullDistances->size())) continue;
            if (entry.transform && !entry.transform->gameObject()->activeSelf()) entry.transform->gameObject()->SetActive(true);
        }
    }
    CameraCullObjMgr::Instance().SetEnabled(enable, true);
    if (!lodManaged_ || !sceneLod_) return;
    if (const auto lodCulling = SceneServices::Get().lodCulling) lodCulling(sceneLod_.get(), enable);
}

void SceneOptimize::BuildBaseMaterials() {
    // Has to run before the first swap, because the materials found now serve as the keys into
    // materialList.
    baseBuilt_ = true;
    std::unordered_set<int> seen;
    for (const char* path : {"Main/Models", "Main/Animations"}) {
        Zemble::GameObject* root = Zemble::GameObject::Find(path);
        if (!root) {
            Zemble::Debug::LogError(Zemble::Format("没有找处理对象，将影响性能，请检查！场景：{0}", sceneName), this);
            continue;
        }
        for (Zemble::Renderer* r : root->GetComponentsInChildren<Zemble::Renderer>(true)) {
            if (seen.insert(r->GetInstanceID()).second) baseMaterials_.emplace_back(r, r->sharedMaterial());
        }
    }
}

void SceneOptimize::SetMaterialQuality(int level) {
    if (level == materialQuality) return;
    // The base list is built only on the first real change of level; asking for the current level
    // returns above at no cost.
    materialQuality = level;
    if (!baseBuilt_) BuildBaseMaterials();
    for (auto& [rendererRef, base] : baseMaterials_) {
        Zemble::Renderer* r = rendererRef.get();
        if (!r) continue;
        for (const SceneMaterialItem& item : materialList) {
            // Matches the remembered material, not the one now shown, so a renderer on its low
            // variant can still go back to high.
            if (item.highMaterial.get() != base.get()) continue;
            Zemble::Material* variant = level == 0 ? item.highMaterial.get()
                                      : level == 1 ? item.midMaterial.get()
                                      : level == 2 ? item.lowMaterial.get()
                                                   : nullptr;
            // A variant that is not set leaves the renderer with the material it has.
            if (variant) r->SetSharedMaterial(variant);
            break;
        }
    }
}

void SceneOptimize::OptimizeLights() {
    if (Zemble::GameObject* lights = Zemble::GameObject::Find("Lights")) lights->SetActive(false);
}
