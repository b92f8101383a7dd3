#pragma once
// The hidden, inactive objects HUD graphics run the UI toolkit's image and text mesh
// generation on: never drawn, never saved, their rectangle matched to the HUD graphic's.
#include <string>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/ui/RectTransform.h"

class HUDStandIn {
public:
    static constexpr int kHiddenFlags = 63;

    template <class T>
    static T* Make(const std::string& name) {
        Zemble::GameObject* go = Zemble::GameObject::Create(name);
        go->SetActive(false);
        go->SetHideFlags(kHiddenFlags);
        go->AddComponent<Zemble::RectTransform>();
        return go->AddComponent<T>();
    }
    // Same size and pivot, centred: the local rectangle equals the source's.
    static void MatchRect(Zemble::RectTransform* standIn, const Zemble::RectTransform* source);
    template <class T>
    static void Release(Zemble::Ref<T>& standIn) {
        if (T* t = standIn.get()) Zemble::Object::Destroy(t->gameObject());
        standIn = nullptr;
    }
};
