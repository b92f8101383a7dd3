#pragma once
// Freezes what a scene camera shows: the camera renders into a temporary texture shown by a raw
// image in the UI background, and on its second update afterwards the camera switches off, so
// the 3D scene stops rendering while a full-screen interface covers it. DelSnapShotImg gives
// everything back.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/ui/RawImage.h"

class CameraSnapshot : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(CameraSnapshot, Zemble::ScriptBehaviour)
public:
    static constexpr const char* kBackgroundPath = "GameRoot/UILayer/SnapShotBackground";
    // The snapshot render feature of the environment, found on the same object by its type.
    static constexpr const char* kFeatureType = "SnapshotCom";

    void SnapShot();
    void DelSnapShotImg();

    bool snapshotActive() const { return snapshotActive_; }
    Zemble::RenderTexture* snapshotTexture() const { return snapshotTexture_.get(); }
    Zemble::UI::RawImage* backgroundImage() const { return backgroundImage_.get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetFeatureEnabled(bool enabled);
    void ReleaseTexture();

    bool snapshotActive_ = false;
    int updatesSinceSnapshot_ = 0;
    Zemble::Ref<Zemble::Camera> snapshotCamera_;
    Zemble::Ref<Zemble::UI::RawImage> backgroundImage_;
    Zemble::Ref<Zemble::RenderTexture> snapshotTexture_;
    Zemble::Ref<Zemble::Component> snapshotFeature_;
};
