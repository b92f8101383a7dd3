#pragma once
// Lets the player paint (or scratch away) a mask over a raw image: each stroke renders the
// current mask through the brush material into the other mask, which becomes current. The two
// single-channel masks have the UI camera's size (the screen's until the pipeline installs its
// own query). Calls before the masks exist (disabled, or no brush) do nothing.
#include <array>
#include <functional>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector2Int.h"

namespace Zemble {
class Material;
class RenderTexture;
class Shader;
class Texture;
namespace UI {
class RawImage;
}
}

class UIBrush : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UIBrush, Zemble::ScriptBehaviour)
public:
    using SizeQuery = std::function<Zemble::Vector2Int()>;
    // The UI camera's last render size.
    static void SetUICameraSize(SizeQuery query);

    void Init();
    void Begin();
    void Draw(float x, float y);
    void End() {}
    void Clear();

    int currentMask() const { return currentMask_; }
    bool painted() const { return painted_; }
    Zemble::RenderTexture* mask(int i) const { return masks_[static_cast<std::size_t>(i & 1)].get(); }
    Zemble::Material* brushMaterial() const { return brushMaterial_.get(); }

    // Serialised.
    Zemble::Ref<Zemble::Shader> brushShader;
    Zemble::Ref<Zemble::Texture> DefaultTex;
    Zemble::Ref<Zemble::Texture> brushTex;
    Zemble::Vector2 brushScale{1.0f, 1.0f};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Ready() const;
    void ShowCurrentMask();

    Zemble::Ref<Zemble::Material> brushMaterial_;
    Zemble::Ref<Zemble::UI::RawImage> rawImage_;
    int maskWidth_ = 0;
    int maskHeight_ = 0;
    bool painted_ = false;
    std::array<Zemble::Ref<Zemble::RenderTexture>, 2> masks_;
    int currentMask_ = 0;
};
