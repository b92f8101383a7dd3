#pragma once
// A process-wide engine component on its own persistent game object, named after the
// component's registered class name and kept across scene loads:
//
//   class AudioManager : public Takrel::ZembleSingleton<AudioManager> {
//       ZEMBLE_COMPONENT(AudioManager, Takrel::ZembleSingleton<AudioManager>)
//       ...
//   };
//
// Instance() makes it when there is none (or the last one was destroyed). A type that
// overrides OnDestroy or OnApplicationQuit calls the base's. Main thread only.
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

template <class T>
class ZembleSingleton : public Zemble::ScriptBehaviour {
public:
    // Not a registered type of its own: T's base in the registry is ScriptBehaviour.
    using ZembleSuper = Zemble::ScriptBehaviour;
    static const Zemble::ComponentType& StaticType() { return Zemble::ScriptBehaviour::StaticType(); }

    static T* Instance() {
        CheckInstance();
        return instance.get();
    }

    // True when a live instance exists; makes none.
    static bool InstanceExisted() { return instance.get() != nullptr; }

    static void CheckInstance() {
        if (instance.get()) return;
        Zemble::GameObject* go = Zemble::GameObject::Create(T::StaticType().name());
        T* component = go->AddComponent<T>();
        Zemble::Object::DontDestroyOnLoad(go);
        instance = component;
    }

protected:
    void OnDestroy() override {
        if (instance.get() == this || instance.get() == nullptr) instance = nullptr;
    }
    void OnApplicationQuit() override {
        if (T* live = instance.get()) Zemble::Object::DestroyImmediate(live->gameObject());
    }

private:
    static inline Zemble::Ref<T> instance;
};

} // namespace Takrel
