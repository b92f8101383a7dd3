/*
 * Prepares a director's timeline before it plays and gives the actors back when it ends. AddActor
 * records each actor it binds in boundActors; RestoreActors, reached from Stop and FinishPlay,
 * walks that list and empties it. The end is noticed by Update, which polls the director, or
 * forced by Skip, and both go through FinishPlay, which runs the callback. Curve changes are kept
 * apart in modifiedCurves and stay until restCurves is called. The binding and clip methods need
 * the director found in Awake and its playable asset, and return early without them.
 */
#include "scene/CGController.h"

#include <charconv>
#include <stdexcept>

#include "actors/render/ActorRender.h"
#include "framework/core/TransformExtensions.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/LODGroup.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "scene/ActionChangeTrack.h"
#include "scene/FlyCgAsset.h"
#include "scene/FlyCgTrack.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::CGController, ZEMBLE_FIELD(skinBtn), ZEMBLE_FIELD(roleEffectNodeNamePath), ZEMBLE_FIELD(roleEffcts))

namespace Takrel {

using Zemble::AnimationCurve;
using Zemble::GameObject;
using Zemble::TrackAsset;

namespace {

constexpr const char* kTransform = "Transform";

// The whole text must be one number once blanks at both ends are cut: " +1.5 " gives 1.5, while
// "1.5x" and an empty text throw.
float ParseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("not a number: \"" + std::string(text) + "\"");
    return value;
}

} // namespace

void CGController::RegisterClipTypes() {
    FlyCgTrack::Register();
    ActionChangeTrack::Register();
}

AnimationCurve CGController::ParseCurve(const std::string& values) {
    std::vector<std::string_view> parts;
    std::string_view rest(values);
    while (true) {
        auto comma = rest.find(',');
        parts.push_back(rest.substr(0, comma));
        // Tested after the push, so the text behind the last comma counts as a part too; an empty
        // input gives one empty part.
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (parts.size() < 5) throw std::invalid_argument("a curve needs five numbers: \"" + values + "\"");
    std::vector<Zemble::Keyframe> keys;
    for (int i = 0; i < 5; ++i) keys.emplace_back(static_cast<float>(i), ParseNumber(parts[static_cast<size_t>(i)]), 0.0f, 0.0f);
    return AnimationCurve(std::move(keys));
}

void CGController::Awake() {
    director = Zemble::Ref<Zemble::PlayableDirector>(GetComponentInChildren<Zemble::PlayableDirector>());
    if (skinBtn) {
        // The listener holds a Ref and tests it, so a click that comes after the controller is
        // gone does nothing.
        Zemble::Ref<CGController> self(this);
        skinBtn->onClick.AddListener(Zemble::Events::UIAction<>([self] {
            if (self) self->Skip();
        }));
    }
}

// Finds the end by comparing with the last frame: wasPlaying set and the director no longer
// playing means the sequence is over.
void CGController::Update() {
    if (!director) return;
    if (wasPlaying) {
        if (!director->isPlaying()) {
            // Control goes on to the last check after FinishPlay, so a callback that starts the
            // director again is tracked from this same frame.
            wasPlaying = false;
            FinishPlay();
        } else {
            return;
        }
    }
    if (director->isPlaying()) wasPlaying = true;
}

void CGController::Play() {
    if (!director) return;
    director->Play();
    // The live actors of the cut-scene are drawn at full detail while it plays.
    for (auto* render : gameObject()->GetComponentsInChildren<ActorRender>(true)) render->SetIsHdTexture(true);
}

void CGController::Stop() {
    if (!director) return;
    director->Stop();
    RestoreActors();
    playEndCallback = nullptr;
}

// Unlike Stop, this ends in FinishPlay, so the end callback still runs. It does nothing unless the
// sequence is playing.
void CGController::Skip() {
    if (!director || !director->isPlaying()) return;
    director->Stop();
    FinishPlay();
}

void CGController::FinishPlay() {
    RestoreActors();
    if (playEndCallback) {
        // Moved out and cleared before the call, because the callback may set a new one for the
        // next sequence; clearing afterwards would erase it.
        auto callback = std::move(playEndCallback);
        playEndCallback = nullptr;
        callback();
    }
}

// Switches the LODGroup together with the skinned renderers whose object name contains "LOD":
// "Body_LOD1" is switched, "Body" keeps its state. An object without a LODGroup is left untouched.
void CGController::SetLodEnabled(GameObject* object, bool on) {
    if (!object) return;
    auto* group = object->GetComponent<Zemble::LODGroup>();
    if (!group) return;
    group->SetEnabled(on);
    for (auto* r : object->GetComponentsInChildren<Zemble::SkinnedMeshRenderer>())
        if (r->gameObject()->name().find("LOD") != std::string::npos) r->SetEnabled(on);
}

void CGController::RestoreActors() {
    for (auto& actor : boundActors) {
        if (!actor) continue;
        actor->SetActive(true);
        // Also one the actor had before it was bound.
        if (auto* attach = actor->GetComponent<AttachTransform>()) Zemble::Object::DestroyImmediate(attach);
        SetLodEnabled(actor.get(), true);
    }
    // Emptied so that a second call has nothing to undo.
    boundActors.clear();
}

// Points each effect at the node of the new actor that has the same name as its present target.
// Failing that, it looks up the configured path below roleTransform, so SetRoleTransform has to
// come before AddActor for this to work. An effect that matches neither way keeps its target.
void CGController::RetargetRoleEffects(Zemble::Transform* actor) {
    for (size_t i = 0; i < roleEffcts.size(); ++i) {
        AttachTransform* effect = roleEffcts[i].get();
        if (!effect) continue;
        if (effect->target) {
            if (auto* same = TransformExtensions::FindByName(actor, effect->target->gameObject()->name())) {
                effect->target = Zemble::Ref<Zemble::Transform>(same);
                continue;
            }
        }
        // The two lists are authored separately and may differ in length.
        if (i < roleEffectNodeNamePath.size() && roleTransform) {
            const std::string& path = roleEffectNodeNamePath[i];
            if (auto* node = roleTransform->Find(path)) effect->target = Zemble::Ref<Zemble::Transform>(node);
            else Zemble::Debug::LogError("CG配置了不存在的主角节点 " + path);
        }
    }
}

// Returns the first output with that name, or null. Callers check the director and its asset
// beforehand, as neither is tested here.
const Zemble::PlayableBinding* CGController::FindOutput(const std::string& streamName) const {
    for (auto& o : director->playableAsset()->outputs())
        if (o.streamName == streamName) return &o;
    return nullptr;
}

bool CGController::AddActor(GameObject* actor, const std::string& streamName) {
    if (!actor || !director || !director->playableAsset()) return false;
    if (!actor->GetComponent<Zemble::Animator>()) actor->AddComponent<Zemble::Animator>();
    const Zemble::PlayableBinding* output = FindOutput(streamName);
    if (!output) return false;
    TrackAsset* track = output->sourceObject && output->sourceObject->kind() == Zemble::AnimationTrack::kKind ? output->sourceObject : nullptr;
    // The placeholder has to be read before SetGenericBinding below replaces it. The actor takes
    // over its attachment, unless it already has one of its own.
    if (auto* placeholder = dynamic_cast<GameObject*>(director->GetGenericBinding(track))) {
        auto* from = placeholder->GetComponent<AttachTransform>();
        if (from && !actor->GetComponent<AttachTransform>()) {
            auto* to = actor->AddComponent<AttachTransform>();
            to->target = from->target;
            to->offset = from->offset;
            to->rotation = from->rotation;
        }
        // Off first, then on: if the stream is already bound to this same actor, it must end up
        // active.
        placeholder->SetActive(false);
        actor->SetActive(true);
    }
    director->SetGenericBinding(track, actor);
    RetargetRoleEffects(actor->transform());
    SetLodEnabled(actor, false);
    boundActors.emplace_back(actor);
    return true;
}

// Fits the clips to a trip whose length is the distance divided by 10. The height is the last
// argument, hence the swapped order in target.
bool CGController::SetMoveBhv(GameObject* actor, float a, float b, float c) {
    if (!director || !director->playableAsset()) return false;
    Zemble::Vector3 target(a, c, b);
    float d = actor ? Zemble::Vector3::Distance(target, actor->transform()->position()) / 10.0f : 0.0f;
    for (auto& o : director->playableAsset()->outputs()) {
        TrackAsset* track = o.sourceObject;
        if (!track) continue;
        if (track->kind() == FlyCgTrack::kKind) {
            for (auto& clip : track->clips()) {
                auto* asset = dynamic_cast<FlyCgAsset*>(clip->asset());
                if (!asset) continue;
                director->SetReferenceValue(asset->go.exposedName, actor);
                director->SetGenericBinding(track, actor);
                // With a distance of 50 and a totalTime of 2, d goes from 5 to 8. The value
                // carries over to later clips and tracks, so the order of the outputs matters: an
                // animation track listed after the fly track sees 8.
                if (asset->totalTime > 0) d += asset->totalTime + 1;
                clip->duration = d;
                asset->pos = target;
            }
        } else if (track->kind() == Zemble::AnimationTrack::kKind) {
            double secondEnd = 0;
            int index = 0;
            for (auto& clip : track->clips()) {
                ++index;
                if (index == 2) {
                    clip->duration = d - 0.5;
                    // Read after the new duration is set, so the third clip starts where the
                    // stretched second one ends. For a d of 8 that duration is 7.5.
                    secondEnd = clip->end();
                } else if (index == 3) {
                    clip->start = secondEnd;
                }
            }
        }
    }
    return true;
}

bool CGController::ModifyFlyCurve(const std::string& x, const std::string& y, const std::string& z) {
    if (!director || !director->playableAsset()) return false;
    bool none = x.empty() && y.empty() && z.empty();
    // Every text is read before anything changes, so a bad one leaves all curves as they were.
    std::optional<AnimationCurve> curves[3];
    const std::string* texts[3] = {&x, &y, &z};
    if (!none)
        for (int i = 0; i < 3; ++i)
            if (!texts[i]->empty()) curves[i] = ParseCurve(*texts[i]);
    for (auto& o : director->playableAsset()->outputs()) {
        if (!o.sourceObject || o.sourceObject->kind() != FlyCgTrack::kKind) continue;
        for (auto& clip : o.sourceObject->clips()) {
            auto* asset = dynamic_cast<FlyCgAsset*>(clip->asset());
            if (!asset) return false;
            // Three empty texts reset the first fly clip found: its totalTime becomes 0, so
            // SetMoveBhv adds nothing for it, and the result is false.
            if (none) {
                asset->totalTime = 0;
                return false;
            }
            // An axis with an empty text keeps its curve; the others get a separate copy for each
            // asset.
            std::shared_ptr<AnimationCurve>* targets[3] = {&asset->elasticX, &asset->elasticY, &asset->elasticZ};
            for (int i = 0; i < 3; ++i)
                if (curves[i]) *targets[i] = std::make_shared<AnimationCurve>(*curves[i]);
        }
    }
    return true;
}

bool CGController::ModifyCurve(const std::string& streamName, const std::string& propertyName, const std::string& values) {
    if (!director || !director->playableAsset()) return false;
    const Zemble::PlayableBinding* output = FindOutput(streamName);
    // An unknown stream counts as success; false is kept for a missing director or asset.
    if (!output) return true;
    TrackAsset* track = output->sourceObject && output->sourceObject->kind() == Zemble::AnimationTrack::kKind ? output->sourceObject : nullptr;
    AnimationCurve curve = ParseCurve(values);
    if (!track) return true;
    for (auto& clip : track->clips()) {
        Zemble::AnimationClip* anim = clip->animationClip();
        Zemble::Debug::Log(clip->displayName + ", " + (clip->hasCurves() ? "True" : "False") + ", " +
                           (anim ? anim->ToString() : std::string("null")));
        if (!anim) continue;
        // Only the first replacement of a clip and property is recorded. If the authored curve A
        // is replaced by B and then by C, the record must still hold A, not B.
        bool recorded = false;
        for (auto& m : modifiedCurves)
            if (m.clip.get() == anim && m.property == propertyName) recorded = true;
        if (!recorded) {
            ModifiedCurve record{Zemble::Ref<Zemble::AnimationClip>(anim), propertyName, std::nullopt};
            if (auto* authored = anim->GetCurve("", kTransform, propertyName)) record.authored = *authored;
            modifiedCurves.push_back(std::move(record));
        }
        anim->SetCurve("", kTransform, propertyName, curve);
    }
    return true;
}

// Puts back each recorded curve, or removes the property's curve where the clip had none. Clearing
// the list lets a later ModifyCurve record afresh.
void CGController::restCurves() {
    for (auto& m : modifiedCurves) {
        if (!m.clip) continue;
        if (m.authored) m.clip->SetCurve("", kTransform, m.property, *m.authored);
        else m.clip->RemoveCurve("", kTransform, m.property);
    }
    modifiedCurves.clear();
}

// Walks the track and its descendants, parent before children, and goes on after a match, so
// tracks sharing a name are all collected.
void CGController::CollectTracksByName(TrackAsset* track, const std::string& name, std::vector<TrackAsset*>& out) {
    if (track->name == name) out.push_back(track);
    for (auto& child : track->childTracks()) CollectTracksByName(child.get(), name, out);
}

void CGController::SetTrackMute(const std::string& trackName, bool mute) {
    if (!director || !director->playableAsset()) return;
    std::vector<TrackAsset*> found;
    for (auto& o : director->playableAsset()->outputs())
        if (o.sourceObject) CollectTracksByName(o.sourceObject, trackName, found);
    for (auto* t : found) t->muted = mute;
}

} // namespace Takrel
