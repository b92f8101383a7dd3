#pragma once
// CGController: drives the cut-scene sequence played by the director below it. Before
// playing, the scripts bind live actors in place of the authored placeholders, stretch the
// fly and move clips to the real trip, replace curves and mute tracks; when the sequence
// ends or is skipped the actors are given back and the end callback runs once (Stop drops it).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/AnimationCurve.h"
#include "actors/components/AttachTransform.h"
#include "platform/ui/Button.h"

namespace Takrel {

class CGController : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(CGController, Zemble::ScriptBehaviour)
public:
    // Makes the cut-scene track kinds and clip types known to timeline documents. Their own
    // files do so when the program starts; calling it again changes nothing.
    static void RegisterClipTypes();

    // A clip curve replaced by ModifyCurve, with what it was before the first replacement
    // (nothing: the clip had no curve for the property).
    struct ModifiedCurve {
        Zemble::Ref<Zemble::AnimationClip> clip;
        std::string property;
        std::optional<Zemble::AnimationCurve> authored;
    };

    Zemble::Ref<Zemble::PlayableDirector> director;
    std::function<void()> playEndCallback;
    std::vector<Zemble::Ref<Zemble::GameObject>> boundActors;
    bool wasPlaying = false;
    std::vector<ModifiedCurve> modifiedCurves;
    Zemble::Ref<Zemble::UI::Button> skinBtn;
    Zemble::Ref<Zemble::Transform> roleTransform;
    std::vector<std::string> roleEffectNodeNamePath;
    // Parallel to roleEffectNodeNamePath: the effects that follow nodes of the player character.
    std::vector<Zemble::Ref<AttachTransform>> roleEffcts;

    void Play();
    void Stop();
    void Skip();
    void SetPlayEndCallback(std::function<void()> callback) { playEndCallback = std::move(callback); }
    bool AddActor(Zemble::GameObject* actor, const std::string& streamName);
    void SetRoleTransform(Zemble::Transform* t) { roleTransform = Zemble::Ref<Zemble::Transform>(t); }
    bool SetMoveBhv(Zemble::GameObject* actor, float a, float b, float c);
    bool ModifyFlyCurve(const std::string& x, const std::string& y, const std::string& z);
    // Raises std::invalid_argument for a value text of fewer than five numbers, before any change.
    bool ModifyCurve(const std::string& streamName, const std::string& propertyName, const std::string& values);
    void restCurves();
    void SetTrackMute(const std::string& trackName, bool mute);

    // "a,b,c,d,e" (numbers with a '.' point, whatever the locale; parts after the fifth are
    // ignored) as a curve of five keys at times 0 to 4. Raises std::invalid_argument.
    static Zemble::AnimationCurve ParseCurve(const std::string& values);
    static void SetLodEnabled(Zemble::GameObject* object, bool on);

protected:
    void Awake() override;
    void Update() override;

private:
    void FinishPlay();
    void RestoreActors();
    void RetargetRoleEffects(Zemble::Transform* actor);
    const Zemble::PlayableBinding* FindOutput(const std::string& streamName) const;
    static void CollectTracksByName(Zemble::TrackAsset* track, const std::string& name, std::vector<Zemble::TrackAsset*>& out);
};

} // namespace Takrel
