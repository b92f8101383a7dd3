/*
 * Turns the safe rectangle, reported in device pixels, into offsets of a stretched panel in canvas
 * reference units. The panels share one state: the first Update after a second has passed
 * refreshes the answer and the others reuse it. NeedsAdjusting then works out the shared offsets
 * and compares them with its own panel, and AdjustLayout writes them where they differ. The script
 * callback runs after that write, so it finds this panel already laid out.
 */
#include "ui/SafeAreaAdpater.h"

#include <cmath>
#include <functional>

#include "framework/native/DeviceTool.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

ZEMBLE_REGISTER_COMPONENT(SafeAreaAdpater)

SafeAreaAdpater::SharedState& SafeAreaAdpater::Shared() {
    static SharedState* shared = new SharedState();  // lives for the process
    return *shared;
}

// The installed query survives; the script callback is dropped along with the values.
void SafeAreaAdpater::ResetShared() {
    SafeAreaQuery query = std::move(Shared().query);
    Shared() = SharedState();
    Shared().query = std::move(query);
}

void SafeAreaAdpater::SetSafeAreaQuery(SafeAreaQuery query) { Shared().query = std::move(query); }

SafeAreaAdpater* SafeAreaAdpater::Bind(Zemble::GameObject* gameObject) {
    if (!gameObject) return nullptr;
    if (auto* own = gameObject->GetComponent<SafeAreaAdpater>()) return own;
    return gameObject->AddComponent<SafeAreaAdpater>();
}

// safeAreaChanged stays set after the first adjustment, so a callback installed later still runs
// once, immediately.
void SafeAreaAdpater::SetSafeAreaChangeCallBack(std::function<void()> action) {
    SharedState& s = Shared();
    s.safeAreaChangeCallback = std::move(action);
    // A copy runs: the script may set another callback from inside this one.
    if (s.safeAreaChanged && s.safeAreaChangeCallback) std::function<void()>(s.safeAreaChangeCallback)();
}

// With a 1920-wide reference, safe x 50 and width 1800 give min.x = 50 and max.x = 50 + 1800 -
// 1920 = -70, an inset from the parent's right edge.
void SafeAreaAdpater::LayoutOffsets(Zemble::Vector2& min, Zemble::Vector2& max) const {
    const SharedState& s = Shared();
    const Zemble::Rect& o = s.safeOffsets;
    min = Zemble::Vector2(o.x, o.y);
    max = Zemble::Vector2(o.x + o.width - s.referenceResolution.x, o.y + o.height - s.referenceResolution.y);
}

void SafeAreaAdpater::AdjustLayout() {
    const Zemble::Rect& o = Shared().safeOffsets;
    Zemble::RectTransform* rt = rectTransform_.get();
    // Zero means no offsets have been worked out yet; using them would set max to minus the whole
    // reference size.
    if (!rt || o.width == 0.0f || o.height == 0.0f) return;
    Zemble::Vector2 min, max;
    LayoutOffsets(min, max);
    rt->SetOffsetMin(min);
    rt->SetOffsetMax(max);
}

void SafeAreaAdpater::Awake() {
    rectTransform_ = gameObject()->GetComponent<Zemble::RectTransform>();
    if (Zemble::RectTransform* rt = rectTransform_.get()) {
        rt->SetAnchorMin(Zemble::Vector2(0, 0));
        rt->SetAnchorMax(Zemble::Vector2(1, 1));
    }
    SharedState& s = Shared();
    // The first panel that finds a scaler settles the reference resolution for all of them.
    if (s.referenceResolution.sqrMagnitude() < 1e-10f)
        if (auto* scaler = gameObject()->GetComponentInParent<Zemble::UI::CanvasScaler>(true))
            s.referenceResolution = scaler->referenceResolution;
    AdjustLayout();
}

bool SafeAreaAdpater::NeedsAdjusting() {
    SharedState& s = Shared();
    Zemble::RectTransform* rt = rectTransform_.get();
    // A negative left offset keeps a panel out of the adjustment.
    if (!rt || rt->offsetMin().x < 0.0f) return false;
    if (s.deviceWidth <= 0 || s.deviceHeight <= 0) return false;
    if (s.safeArea.width == static_cast<float>(Zemble::Screen::width()) &&
        s.safeArea.height == static_cast<float>(Zemble::Screen::height()))
        return false;
    const float rw = s.referenceResolution.x, rh = s.referenceResolution.y;
    const float dw = static_cast<float>(s.deviceWidth), dh = static_cast<float>(s.deviceHeight);
    // A 1920-wide reference on a 3840-pixel device halves the values: x 101 gives 50.5, floored to
    // 50, and width 3600 gives 1800.
    s.safeOffsets = Zemble::Rect(std::floor(rw / dw * s.safeArea.x), std::floor(rh / dh * s.safeArea.y),
                                 std::floor(rw / dw * s.safeArea.width), std::floor(rh / dh * s.safeArea.height));
    Zemble::Vector2 min, max;
    LayoutOffsets(min, max);
    return rt->offsetMin() != min || rt->offsetMax() != max;
}

void SafeAreaAdpater::Update() {
    SharedState& s = Shared();
    const float now = Zemble::Time::time();
    // Without the flag, the first query would wait until game time reached one second.
    if (!s.queried || now - s.lastQueryTime >= 1.0f) {
        s.queried = true;
        s.lastQueryTime = now;
        Zemble::Rect area;
        std::int32_t w = 0, h = 0;
        if (s.query)
            s.query(area, w, h);
        else
            Takrel::DeviceTool::GetScreenSafeAreaFix(area, w, h);
        s.safeArea = area;
        s.deviceWidth = w != 0 ? w : Zemble::Screen::width();
        s.deviceHeight = h != 0 ? h : Zemble::Screen::height();
    }
    if (!NeedsAdjusting()) return;
    AdjustLayout();
    s.safeAreaChanged = true;
    if (s.safeAreaChangeCallback) std::function<void()>(s.safeAreaChangeCallback)();
}
