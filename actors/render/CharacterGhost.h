#pragma once
// Shows a series of baked copies of one skinned mesh as ordinary scene objects, one per
// interval up to the series' count, each fading out through "_Alpha". Ghost objects are
// pooled per ghost type and reused, with their first-baked poses, by later series.
#include <map>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"

class CharacterGhost : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(CharacterGhost, Zemble::ScriptBehaviour)
public:
    struct GhostItem {
        Zemble::Ref<Zemble::GameObject> gameObject;
        Zemble::Ref<Zemble::Material> material;
        float showTime = 0.0f;
    };

    // The object's CharacterGhost, added when missing.
    static CharacterGhost* Bind(Zemble::GameObject* obj);
    // Starts a series of `count` ghosts of the type, `interval` seconds apart (the third
    // argument is kept and unused). A type above the maximum is logged and ignored.
    void ShowGhost(int type, int count, int third, float interval);
    // Ends the running series `delay` seconds from now at the latest.
    void Stop(float delay);
    // Takes the renderer to bake and drops every pooled ghost (a running series ends).
    void SetSkinnedMeshRenderer(Zemble::SkinnedMeshRenderer* renderer);
    void SetSpeedFactor(float factor) { speedFactor = factor; }
    void SetMaxGhostTypeNum(int value) { maxGhostTypeNum = value; }
    Zemble::Transform* Root() const { return root_.get(); }
    void SetRoot(Zemble::Transform* value) { root_ = value; }
    Zemble::Material* Material() const { return material_.get(); }
    void SetMaterial(Zemble::Material* value) {
        if (material_ != Zemble::Ref<Zemble::Material>(value)) material_ = value;
    }

    int CurrentType() const { return currentType; }
    int ShownCount() const { return shownCount; }
    const std::map<int, std::vector<GhostItem>>& GhostPools() const { return ghostPools; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override { DestroyAllGhosts(); }

private:
    void HideActiveGhosts();
    void DestroyAllGhosts();

    Zemble::Ref<Zemble::SkinnedMeshRenderer> skinnedRenderer;
    Zemble::Ref<Zemble::Transform> skinnedTransform;
    std::map<int, std::vector<GhostItem>> ghostPools;
    std::vector<GhostItem>* activeGhosts = nullptr;
    Zemble::Ref<Zemble::Transform> root_;
    Zemble::Ref<Zemble::Material> material_;
    int maxGhostTypeNum = 2;
    int shownCount = 0;
    int ghostCount = 5;
    int third_ = 0;
    int currentType = -1;
    float interval = 0.2f;
    float lastShowTime = 0.0f;
    float endTime = 0.0f;
    int alphaPropertyId = -1;
    float speedFactor = 2.5f;
};
