#pragma once
// Distance culling of a playable scene, on its root object "Main": the models, animated models
// and waters are sorted into distance classes by size, vertex count and transparency; a rotating
// pass hides (rendering-layer mask 0) each listed object farther from the centre point than its
// class's cull distance and shows it again in range, a bounded number per frame. Also swaps the
// scene's materials between high, middle and low variants and switches off the scene's lights.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Renderer.h"
#include "scene/SceneMaterialItem.h"
#include "scene/SceneOptimizeHelper.h"

class SceneOptimize : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(SceneOptimize, Zemble::ScriptBehaviour)
public:
    static constexpr int kNeverCulled = 10;
    static constexpr int kNoVertices = 11;

    // One object under distance culling, with its renderers' masks as found at registration.
    struct CullEntry {
        Zemble::Ref<Zemble::Transform> transform;
        int distanceClass = 0;
        std::vector<Zemble::Ref<Zemble::Renderer>> renderers;
        std::vector<uint32_t> masks;  // by renderer index
    };

    // What the classification reads of a child's renderers.
    struct Measure {
        Zemble::Vector3 size;
        int vertexCount = 0;
        bool alphaTest = false;
        bool importantLayer = false;
    };
    // The distance class of a measured child (0 to 10, or 11 without vertices).
    static int Classify(const Measure& m);

    void SetCullingDistances(std::vector<float> distances) { cullDistances = std::move(distances); }
    void SetCullingDistanceFactor(float factor) { cullDistanceFactor = factor; }
    void SetCenterPoint(Zemble::Transform* point) { centerPoint = point; }
    void SetSceneName(std::string name) { sceneName = std::move(name); }
    void SetForceCulling(bool force) { forceCulling = force; }
    void SetCullEnable(bool enable, bool apply = false);
    void SetMaterialQuality(int level);
    void UpdateCull();
    void OptimizeLights();
    void StaticBatch() {}

    std::vector<SceneMaterialItem> materialList;
    std::optional<std::vector<float>> cullDistances;
    float cullDistanceFactor = 1.0f;
    int cullCursor = 0;
    bool reserved = false;
    bool cullEnabled = true;
    bool forceCulling = false;
    std::string sceneName;
    bool isAllowHighPerformance = false;
    int materialQuality = 0;
    Zemble::Ref<Zemble::Transform> centerPoint;
    SceneOptimizeHelper sceneCheck;

    const std::vector<CullEntry>& cullEntries() const { return cullEntries_; }
    bool lodManaged() const { return lodManaged_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FillFrom(const char* rootPath);
    void CollectLodRenderers();
    void BuildBaseMaterials();
    void SetVisible(CullEntry& entry, bool visible);
    // A main camera: the one found last while it still qualifies (finding one scans every
    // object), else the engine's.
    Zemble::Camera* MainCamera();
    // Whether the game's root component (registered as "GameRoot") is running.
    bool GameRootRunning();

    std::vector<CullEntry> cullEntries_;
    bool baseBuilt_ = false;
    std::vector<std::pair<Zemble::Ref<Zemble::Renderer>, Zemble::Ref<Zemble::Material>>> baseMaterials_;
    Zemble::Ref<Zemble::GameObject> sceneLod_;
    bool lodManaged_ = false;
    std::unordered_set<int> lodRenderers_;  // renderer instance ids
    Zemble::Ref<Zemble::Object> gameRoot_;
    Zemble::Ref<Zemble::Camera> mainCamera_;
};
