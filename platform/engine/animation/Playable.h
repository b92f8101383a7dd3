#pragma once
// The pieces a playing timeline is made of: the behaviours its clips create, the frame data
// they are handed, the graph (whose resolver is the playing director), clip assets, exposed
// references by name, markers and the receivers of their notifications.
#include <memory>
#include <string>

#include "platform/engine/core/Object.h"

namespace Zemble {

class PlayableDirector;
class TrackAsset;
class GameObject;

// What the graph's resolver answers: objects by reference name.
class IExposedPropertyTable {
public:
    virtual ~IExposedPropertyTable() = default;
    virtual Object* GetReferenceValue(const std::string& name) const = 0;
    virtual void SetReferenceValue(const std::string& name, Object* value) = 0;
};

// A reference to a scene object that the document names and the director resolves.
template <class T>
struct ExposedReference {
    std::string exposedName;
    T* Resolve(const IExposedPropertyTable* resolver) const {
        return resolver && !exposedName.empty() ? dynamic_cast<T*>(resolver->GetReferenceValue(exposedName)) : nullptr;
    }
};

struct FrameData {
    float deltaTime = 0.0f;
};

struct PlayableGraph {
    PlayableDirector* director = nullptr;
    IExposedPropertyTable* GetResolver() const;
};

// A node of the playing graph: the behaviour of one clip.
struct Playable {
    PlayableGraph* graph = nullptr;
    PlayableGraph* GetGraph() const { return graph; }
};

class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    virtual void OnGraphStart(Playable playable) { (void)playable; }
    virtual void OnGraphStop(Playable playable) { (void)playable; }
    virtual void OnBehaviourPlay(Playable playable, const FrameData& info) { (void)playable; (void)info; }
    virtual void OnBehaviourPause(Playable playable, const FrameData& info) { (void)playable; (void)info; }
    // Each frame while its clip is active, before the frame is processed.
    virtual void PrepareFrame(Playable playable, const FrameData& info) { (void)playable; (void)info; }
};

// A clip's authored data; it makes the clip's behaviour when the graph is built.
class PlayableAsset {
public:
    virtual ~PlayableAsset() = default;
    virtual std::string TypeName() const = 0;
    // owner: the director's game object.
    virtual std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph& graph, GameObject* owner) = 0;
};

// A point in time on a marker track.
class Marker {
public:
    double time = 0;
    TrackAsset* parent() const { return parent_; }

private:
    friend class TrackAsset;
    TrackAsset* parent_ = nullptr;
};

// Components on the director's object that hear markers passing.
class INotificationReceiver {
public:
    virtual ~INotificationReceiver() = default;
    virtual void OnNotify(Playable origin, Marker* notification, Object* context) = 0;
};

} // namespace Zemble
