#pragma once
// Darkens the screen during tutorials except for a spotlight that closes in on one UI element.
// The mask material's shader leaves a capsule around two centres clear; this component animates
// its radius and centres. On a camera's object it is also that camera's image effect: while
// enabled, the pipeline's screen-effect hook runs its image pass over the finished frame.
#include <memory>

#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class Camera;
class Material;
class RectTransform;
class RenderTexture;
}

class GuideMaskPass;

class GuideMask : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(GuideMask, Zemble::ScriptBehaviour)
public:
    static constexpr float kStartRadius = 2.0f;

    static GuideMask* Instance();
    // Scripts may point the shared instance elsewhere (or clear it).
    static void SetInstance(GuideMask* instance);

    // Starts the spotlight from radius 2; before the material is known, once it is.
    void DoChangeEffect();
    // The camera image pass: the frame through the mask material.
    void OnRenderImage(Zemble::RenderTexture* source, Zemble::RenderTexture* destination);
    // The registered image pass while enabled on a camera's object (null otherwise).
    GuideMaskPass* imagePass() const { return imagePass_.get(); }

    GuideMask();
    ~GuideMask() override;

    float ChangeSpeed = 1;
    float Acceleration = 1;
    float waitTime = 0.8f;
    Zemble::Ref<Zemble::RectTransform> uiRect;
    Zemble::Ref<Zemble::Camera> cam;
    Zemble::Ref<Zemble::RectTransform> rootRect;
    Zemble::Ref<Zemble::Material> maskMaterial;

    float currentRadius() const { return currentRadius_; }
    bool startPending() const { return startPending_; }
    // How many runs of the animation have ended (for the scripts' tutorial steps and tests).
    int finishedRuns() const { return finishedRuns_; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Zemble::Coroutine Run();
    void RemoveImagePass();
    std::unique_ptr<GuideMaskPass> imagePass_;
    Zemble::CoroutineHandle running_;
    float currentRadius_ = kStartRadius;
    bool startPending_ = false;
    int finishedRuns_ = 0;
};
