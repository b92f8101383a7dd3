/*
 * Puts a picture of the 3D scene behind the UI and later undoes it. SnapShot borrows a temporary
 * texture sized to the background and wires it to the camera and the raw image, Update counts
 * frames until the camera can stop, and DelSnapShotImg unwires both before the texture goes back.
 * snapshotActive_ gates the cycle, so a repeated SnapShot or a DelSnapShotImg without a snapshot
 * does nothing.
 */
#include "scene/CameraSnapshot.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/ui/RectTransform.h"

ZEMBLE_REGISTER_COMPONENT(CameraSnapshot)

void CameraSnapshot::Awake() {
    snapshotCamera_ = GetComponent<Zemble::Camera>();
    snapshotFeature_ = gameObject()->GetComponent(kFeatureType);
}

void CameraSnapshot::SetFeatureEnabled(bool enabled) {
    // The feature is held as a plain component, so the cast finds out whether it can be switched;
    // a missing feature gives null and is skipped.
    if (auto* feature = dynamic_cast<Zemble::Behaviour*>(snapshotFeature_.get())) feature->SetEnabled(enabled);
}

void CameraSnapshot::SnapShot() {
    if (snapshotActive_) return;
    snapshotActive_ = true;
    float width = 0.0f, height = 0.0f;
    if (Zemble::GameObject* background = Zemble::GameObject::Find(kBackgroundPath)) {
        if (!backgroundImage_) backgroundImage_ = background->AddComponent<Zemble::UI::RawImage>();
        if (auto* rt = dynamic_cast<Zemble::RectTransform*>(background->transform())) {
            Zemble::Rect r = rt->rect();
            width = r.width;
            height = r.height;
        }
    }
    if (width > 0.0f && height > 0.0f && !snapshotTexture_) {
        // The background's size is content's: past the largest render texture (or past an int) the
        // snapshot is taken at that largest size instead of failing every frame.
        constexpr float kLargest = 16384.0f;
        // The cap comes before the cast because converting a float too large for an int is
        // undefined. The lower bound of 1 catches fractions: a height of 0.4 casts to 0 and
        // becomes 1.
        Zemble::RenderTexture* texture = Zemble::RenderTexture::GetTemporary(
            std::max(1, static_cast<int>(std::min(width, kLargest))), std::max(1, static_cast<int>(std::min(height, kLargest))), 0,
            Zemble::RenderTextureFormat::RGB565);
        if (texture) texture->SetName("CameraSnapshot");
        snapshotTexture_ = texture;
    }
    if (!snapshotCamera_ || !snapshotTexture_ || !backgroundImage_) return;
    updatesSinceSnapshot_ = 0;
    backgroundImage_->SetTexture(snapshotTexture_.get());
    backgroundImage_->SetEnabled(true);
    snapshotCamera_->targetTexture = snapshotTexture_.get();
    SetFeatureEnabled(true);
}

void CameraSnapshot::Update() {
    if (!snapshotActive_ || !snapshotCamera_) return;
    // The camera renders the picture once more before it goes off.
    if (updatesSinceSnapshot_++ == 1) snapshotCamera_->SetEnabled(false);
}

void CameraSnapshot::DelSnapShotImg() {
    if (!snapshotActive_) return;
    snapshotActive_ = false;
    updatesSinceSnapshot_ = 0;
    if (snapshotCamera_) {
        snapshotCamera_->SetEnabled(true);
        snapshotCamera_->targetTexture = nullptr;
    }
    if (backgroundImage_) {
        backgroundImage_->SetTexture(nullptr);
        backgroundImage_->SetEnabled(false);
    }
    SetFeatureEnabled(false);
    // Comes last, so neither the camera nor the image still points at the texture when it is given
    // back.
    ReleaseTexture();
}

void CameraSnapshot::ReleaseTexture() {
    if (snapshotTexture_) Zemble::RenderTexture::ReleaseTemporary(snapshotTexture_.get());
    snapshotTexture_ = nullptr;
}

void CameraSnapshot::OnDestroy() {
    // Detaches the camera only from this texture; a target set by someone else stays.
    if (snapshotCamera_ && snapshotCamera_->targetTexture.get() == snapshotTexture_.get()) snapshotCamera_->targetTexture = nullptr;
    ReleaseTexture();
}
