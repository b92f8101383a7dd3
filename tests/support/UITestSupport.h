#pragma once
// Shared pieces of the UI tests: a stepped engine with a screen of a chosen size and an overlay
// canvas covering it, and helpers to make UI objects on it.
#include <string>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace UITests {

class UIScene {
public:
    explicit UIScene(int width = 400, int height = 300) {
        Zemble::Screen::SetResolution(width, height);
        Zemble::GameObject* go = Zemble::GameObject::Create("Canvas");
        canvas = go->AddComponent<Zemble::Canvas>();
        root = canvas->rectTransform();
        Zemble::Canvas::ForceUpdateCanvases();
    }
    ~UIScene() { Zemble::Screen::Reset(); }

    // A new object under `parent` (the canvas by default) with a T, a centred rectangle of `size`
    // at `position` from the parent's centre.
    template <class T>
    T* Add(const std::string& name, const Zemble::Vector2& size, const Zemble::Vector2& position = {0, 0},
           Zemble::Transform* parent = nullptr) {
        Zemble::GameObject* go = Zemble::GameObject::Create(name);
        auto* rt = go->AddComponent<Zemble::RectTransform>();
        rt->SetParent(parent ? parent : root, false);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return go->AddComponent<T>();
    }

    // Runs the canvas update as a frame would.
    void Update() { Zemble::Canvas::ForceUpdateCanvases(); }

    Zemble::FrameStepper frames;
    Zemble::Canvas* canvas = nullptr;
    Zemble::RectTransform* root = nullptr;
};

} // namespace UITests
