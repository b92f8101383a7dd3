/*
 * Paints into a pair of masks by turns and shows the newest through the raw image's material.
 * OnEnable creates the brush material and the masks, and OnDisable gives them back. Begin belongs
 * before the first Draw, because it seeds the current mask and hands the brush texture to the
 * material. Each Draw then adds one dab on top of what the current mask already holds.
 */
#include "ui/UIBrush.h"

#include <string>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/ui/RawImage.h"

ZEMBLE_REGISTER_COMPONENT(UIBrush, ZEMBLE_FIELD(brushShader), ZEMBLE_FIELD(DefaultTex), ZEMBLE_FIELD(brushTex),
                          ZEMBLE_FIELD(brushScale))

namespace {

UIBrush::SizeQuery& SizeProvider() {
    static UIBrush::SizeQuery* query = new UIBrush::SizeQuery();  // lives for the process
    return *query;
}

} // namespace

void UIBrush::SetUICameraSize(SizeQuery query) { SizeProvider() = std::move(query); }

bool UIBrush::Ready() const { return masks_[0] && masks_[1]; }

// Needed after every swap, since the image's material would otherwise keep showing the mask from
// before the stroke.
void UIBrush::ShowCurrentMask() {
    if (Zemble::UI::RawImage* image = rawImage_.get())
        if (Zemble::Material* m = image->material()) m->SetTexture("_BrushMask", masks_[static_cast<std::size_t>(currentMask_)].get());
}

void UIBrush::OnEnable() {
    if (!brushShader || !brushTex) return;
    brushMaterial_ = Zemble::Material::Create(brushShader.get());
    rawImage_ = gameObject()->GetComponent<Zemble::UI::RawImage>();
    Zemble::Vector2Int size = SizeProvider() ? SizeProvider()() : Zemble::Vector2Int(Zemble::Screen::width(), Zemble::Screen::height());
    maskWidth_ = size.x;
    maskHeight_ = size.y;
    painted_ = false;
    currentMask_ = 0;
    // Without a usable size no masks are made, so Ready stays false and the drawing calls return
    // early.
    if (maskWidth_ <= 0 || maskHeight_ <= 0) return;
    for (int i = 0; i < 2; ++i) {
        Zemble::RenderTexture* rt = Zemble::RenderTexture::GetTemporary(maskWidth_, maskHeight_, 0, Zemble::RenderTextureFormat::R8);
        rt->SetName("UIBrushMaskRT" + std::to_string(i));
        masks_[static_cast<std::size_t>(i)] = rt;
    }
}

// Temporary textures go back to the pool they came from rather than being destroyed; clearing the
// references makes Ready false.
void UIBrush::OnDisable() {
    if (brushMaterial_) Zemble::Object::Destroy(brushMaterial_.get());
    brushMaterial_ = nullptr;
    for (auto& m : masks_) {
        if (m) Zemble::RenderTexture::ReleaseTemporary(m.get());
        m = nullptr;
    }
}

void UIBrush::Init() {
    if (!Ready()) return;
    if (DefaultTex) Zemble::Graphics::Blit(DefaultTex.get(), masks_[static_cast<std::size_t>(currentMask_)].get());
    ShowCurrentMask();
}

void UIBrush::Begin() {
    // Once something is painted, a new stroke must not copy the image's texture over it.
    if (!Ready() || painted_) return;
    if (Zemble::UI::RawImage* image = rawImage_.get(); image && image->texture())
        Zemble::Graphics::Blit(image->texture(), masks_[static_cast<std::size_t>(currentMask_)].get());
    if (brushMaterial_) brushMaterial_->SetTexture("_BrushTex", brushTex.get());
}

void UIBrush::Draw(float x, float y) {
    if (!Ready() || !brushMaterial_ || !brushTex) return;
    const float w = static_cast<float>(maskWidth_), h = static_cast<float>(maskHeight_);
    const float bw = brushScale.x * static_cast<float>(brushTex->width());
    const float bh = brushScale.y * static_cast<float>(brushTex->height());
    // Position as a fraction of the mask, then how many brushes fit across it. On a 1920-wide
    // mask, x 480 gives 0.25, and a 64-pixel brush at scale 1.5 is 96 wide and gives 20.
    brushMaterial_->SetVector("_BrushUVParams", Zemble::Vector4(x / w, y / h, bw != 0 ? w / bw : 0.0f, bh != 0 ? h / bh : 0.0f));
    // A blit cannot read and write the same texture reliably, hence the second mask as target.
    const int next = 1 - currentMask_;
    Zemble::Graphics::Blit(masks_[static_cast<std::size_t>(currentMask_)].get(), masks_[static_cast<std::size_t>(next)].get(),
                           brushMaterial_.get());
    currentMask_ = next;
    ShowCurrentMask();
    painted_ = true;
}

void UIBrush::Clear() {
    for (auto& m : masks_)
        if (m) m->Release();
}
