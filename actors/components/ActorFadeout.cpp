/*
 * Keeps one countdown per fade direction, where a negative time means that direction is idle.
 * Starting a fade arms its timer, ends the opposite fade if one is running, and puts the fade
 * materials on. Update then turns the time left into an alpha and writes it through the property
 * blocks. The codec above the component saves just the two references of a list item, since the
 * block is runtime state.
 */
#include "actors/components/ActorFadeout.h"

#include "render/materials/ShaderProperty.h"
#include "platform/engine/core/Time.h"

namespace Zemble {
template <>
struct FieldCodec<ActorFadeout::RenderItem> {
    using Item = ActorFadeout::RenderItem;
    static nlohmann::json Write(const Item& v, const SerializeContext& c) {
        return nlohmann::json{{"renderer", FieldCodec<decltype(v.renderer)>::Write(v.renderer, c)},
                              {"materal", FieldCodec<decltype(v.materal)>::Write(v.materal, c)}};
    }
    static void Read(const nlohmann::json& j, Item& v, const SerializeContext& c) {
        Zemble::SkipUnknownMembers(j, {"renderer", "materal"});
        // Reading into a fresh item means a missing key ends up at its default instead of keeping
        // an old value.
        Item out;
        if (j.contains("renderer")) FieldCodec<decltype(out.renderer)>::Read(j["renderer"], out.renderer, c);
        if (j.contains("materal")) FieldCodec<decltype(out.materal)>::Read(j["materal"], out.materal, c);
        v = std::move(out);
    }
    static void Copy(const Item& from, Item& to, const CloneContext& c) {
        FieldCodec<decltype(to.renderer)>::Copy(from.renderer, to.renderer, c);
        FieldCodec<decltype(to.materal)>::Copy(from.materal, to.materal, c);
        // The block is a shared pointer, so the clone drops it and makes its own in SetColor; a
        // shared one would tie both objects' colours together.
        to.propertyBlock.reset();
    }
};
} // namespace Zemble

ZEMBLE_REGISTER_COMPONENT(ActorFadeout, ZEMBLE_FIELD(renderList))

void ActorFadeout::CallOnce(std::function<void()>& callback) {
    // The member is emptied before the call because the callback may start another fade and store
    // a new callback there, which clearing afterwards would wipe out.
    auto call = std::move(callback);
    callback = nullptr;
    if (call) call();
}

void ActorFadeout::SetColor(const Zemble::Color& color) {
    for (RenderItem& item : renderList) {
        Zemble::Renderer* renderer = item.renderer.get();
        if (!renderer) continue;
        if (!item.propertyBlock) item.propertyBlock = std::make_shared<Zemble::MaterialPropertyBlock>();
        item.propertyBlock->SetColor(ShaderProperty::MainColor(), color);
        renderer->SetPropertyBlock(item.propertyBlock.get());
    }
}

void ActorFadeout::ShowFadeMaterials() {
    for (RenderItem& item : renderList)
        if (Zemble::Renderer* renderer = item.renderer.get()) renderer->SetSharedMaterial(item.materal.get());
}

void ActorFadeout::Fadeout(float seconds, std::function<void()> callback) {
    fadeoutTime = fadeoutDuration = seconds;
    fadeoutCallback = std::move(callback);
    if (fadeinTime >= 0.0f) {
        SetColor(Zemble::Color(1.0f, 1.0f, 1.0f, 1.0f));
        fadeinTime = fadeinDuration = -1.0f;
        CallOnce(fadeinCallback);
    }
    ShowFadeMaterials();
}

void ActorFadeout::Fadein(float seconds, std::function<void()> callback) {
    fadeinTime = fadeinDuration = seconds;
    fadeinCallback = std::move(callback);
    if (fadeoutTime >= 0.0f) {
        SetColor(Zemble::Color(1.0f, 1.0f, 1.0f, 1.0f));
        fadeoutTime = fadeoutDuration = -1.0f;
        CallOnce(fadeoutCallback);
    }
    // Alpha goes to 0 before the material swap, so the renderers don't show opaque while waiting
    // for the first Update.
    SetColor(Zemble::Color(1.0f, 1.0f, 1.0f, 0.0f));
    ShowFadeMaterials();
}

void ActorFadeout::Update() {
    const float dt = Zemble::Time::deltaTime();
    if (fadeoutTime >= 0.0f) {
        // With a duration of 2 and 0.5 left the alpha is 0.25. A zero duration goes straight to 0
        // and avoids the division.
        SetColor(Zemble::Color(1.0f, 1.0f, 1.0f, fadeoutDuration > 0.0f ? fadeoutTime / fadeoutDuration : 0.0f));
        fadeoutTime -= dt;
        if (fadeoutTime < 0.0f) {
            // The timer is marked idle before the callback, so IsFading is already false for this
            // direction inside it and a fade started there is kept.
            fadeoutTime = fadeoutDuration = -1.0f;
            CallOnce(fadeoutCallback);
            SetColor(Zemble::Color(1.0f, 1.0f, 1.0f, 1.0f));
        }
    } else if (fadeinTime >= 0.0f) {
        // The mirror of the fade out: 0.5 left of 2 gives an alpha of 0.75.
        SetColor(Zemble::Color(1.0f, 1.0f, 1.0f, fadeinDuration > 0.0f ? 1.0f - fadeinTime / fadeinDuration : 1.0f));
        fadeinTime -= dt;
        if (fadeinTime < 0.0f) {
            fadeinTime = fadeinDuration = -1.0f;
            CallOnce(fadeinCallback);
            SetColor(Zemble::Color(1.0f, 1.0f, 1.0f, 1.0f));
        }
    }
}
