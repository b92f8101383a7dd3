#pragma once
// StateMachineBehaviour: code a controller's state carries (as typed data: a registered type
// name and its fields). Each animator makes its own instances; the animator calls them when
// it enters, updates and leaves the state.
//
//   class Footsteps : public Zemble::StateMachineBehaviour {
//   public:
//       float volume = 1;
//       void ReadFields(const nlohmann::json& f) override { volume = f.value("volume", 1.0f); }
//       void OnStateEnter(Zemble::Animator*, const Zemble::AnimatorStateInfo&, int) override;
//   };
//   static const bool registered = Zemble::StateMachineBehaviour::Register<Footsteps>("Footsteps");
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/animation/AnimatorStateInfo.h"

namespace Zemble {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator* animator, const AnimatorStateInfo& info, int layerIndex) {
        (void)animator, (void)info, (void)layerIndex;
    }
    virtual void OnStateUpdate(Animator* animator, const AnimatorStateInfo& info, int layerIndex) {
        (void)animator, (void)info, (void)layerIndex;
    }
    virtual void OnStateExit(Animator* animator, const AnimatorStateInfo& info, int layerIndex) {
        (void)animator, (void)info, (void)layerIndex;
    }
    // The fields of the state's data; a field of the wrong kind may throw a json exception
    // (the document is then refused).
    virtual void ReadFields(const nlohmann::json& fields) { (void)fields; }
    const std::string& typeName() const { return typeName_; }

    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    static bool Register(std::string name, Factory factory);
    template <class T>
    static bool Register(std::string name) {
        return Register(std::move(name), [] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
    }
    // Null for a type no one registered.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
    static bool IsRegistered(std::string_view name);

private:
    std::string typeName_;
};

} // namespace Zemble
