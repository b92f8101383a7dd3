#pragma once
// Darkens the screen during tutorials except for a spotlight that closes in on one UI element.
// The mask material's shader leaves a capsule around two centres clear; this component animates
// its radius and centres. As a camera image effect it blits the frame through the same material.
#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class Camera;
class Material;
class RectTransform;
class RenderTexture;
}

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

private:
    Zemble::Coroutine Run();
    Zemble::CoroutineHandle running_;
    float currentRadius_ = kStartRadius;
    bool startPending_ = false;
    int finishedRuns_ = 0;
};
