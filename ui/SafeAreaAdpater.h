#pragma once
// Shrinks a full-screen panel to the screen's safe area (notches, rounded corners) as the
// device reports it. The safe-area values are shared by every panel: the device is asked at
// most once per second of game time, and every panel lays itself out from the same answer.
#include <functional>
#include <cstdint>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/ui/UIBehaviour.h"

namespace Zemble {
class GameObject;
class RectTransform;
}

class SafeAreaAdpater : public Zemble::EventSystems::UIBehaviour {
    ZEMBLE_COMPONENT(SafeAreaAdpater, Zemble::EventSystems::UIBehaviour)
public:
    // The device's answer: the safe rectangle in pixels and the resolution it refers to
    // (an empty rectangle and 0 x 0 when it reports nothing).
    using SafeAreaQuery = std::function<void(Zemble::Rect&, std::int32_t&, std::int32_t&)>;

    static SafeAreaAdpater* Bind(Zemble::GameObject* gameObject);
    static void SetSafeAreaChangeCallBack(std::function<void()> action);
    void AdjustLayout();

    // Where the answer comes from (the Android device tool by default).
    static void SetSafeAreaQuery(SafeAreaQuery query);
    // Forgets the shared values (a new process, for tests).
    static void ResetShared();

    static const Zemble::Vector2& referenceResolution() { return Shared().referenceResolution; }
    static const Zemble::Rect& safeOffsets() { return Shared().safeOffsets; }
    static bool safeAreaChanged() { return Shared().safeAreaChanged; }

protected:
    void Awake() override;
    void Update() override;

private:
    struct SharedState {
        Zemble::Vector2 referenceResolution{0.0f, 0.0f};
        Zemble::Rect safeArea;
        std::int32_t deviceWidth = 0;
        std::int32_t deviceHeight = 0;
        Zemble::Rect safeOffsets;
        float lastQueryTime = 0.0f;
        bool queried = false;
        bool safeAreaChanged = false;
        std::function<void()> safeAreaChangeCallback;
        SafeAreaQuery query;
    };
    static SharedState& Shared();
    bool NeedsAdjusting();
    void LayoutOffsets(Zemble::Vector2& min, Zemble::Vector2& max) const;

    Zemble::Ref<Zemble::RectTransform> rectTransform_;
};
