#pragma once
// Shared pieces of the UI tests: a stepped engine with a screen of a chosen size and an overlay
// canvas covering it, and helpers to make UI objects on it.
#include <string>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/engine/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/StandaloneInputModule.h"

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

    // An event system with the standalone module, and a ray caster on the canvas; the canvas
    // update runs so the graphics made so far have their drawing order.
    Zemble::EventSystems::EventSystem* AddEventSystem() {
        Zemble::GameObject* go = Zemble::GameObject::Create("EventSystem");
        eventSystem = go->AddComponent<Zemble::EventSystems::EventSystem>();
        inputModule = go->AddComponent<Zemble::EventSystems::StandaloneInputModule>();
        if (!canvas->GetComponent<Zemble::UI::GraphicRaycaster>()) canvas->gameObject()->AddComponent<Zemble::UI::GraphicRaycaster>();
        Update();
        return eventSystem;
    }

    // The mouse moved to `screen` (bottom-left origin) in the next frame, which runs.
    void MoveMouse(const Zemble::Vector2& screen) {
        Zemble::Input::QueueMouseMove(screen);
        frames.Step();
    }
    // A press (and, unless `hold`, the release) of the left button at `screen` in one frame.
    void Click(const Zemble::Vector2& screen, bool hold = false) {
        Zemble::Input::QueueMouseMove(screen);
        Zemble::Input::QueueMouseButton(0, true);
        if (!hold) Zemble::Input::QueueMouseButton(0, false);
        frames.Step();
    }
    void Release() {
        Zemble::Input::QueueMouseButton(0, false);
        frames.Step();
    }
    // The centre of a rectangle on the (overlay) screen.
    static Zemble::Vector2 ScreenCenter(const Zemble::RectTransform* rt) {
        Zemble::Vector3 p = rt->position();
        return {p.x, p.y};
    }

    Zemble::EventSystems::EventSystem* eventSystem = nullptr;
    Zemble::EventSystems::StandaloneInputModule* inputModule = nullptr;

    Zemble::FrameStepper frames;
    Zemble::Canvas* canvas = nullptr;
    Zemble::RectTransform* root = nullptr;
};

} // namespace UITests
