/*
 * Collects UI events as text lines in one list, so that a test can compare what happened, and in
 * which order, with an expected list. An override first stores the detail it keeps, if there is
 * one, then calls Note, which appends the line. Nothing here empties the journal; that is left to
 * the code that reads it.
 */
#pragma once
// A component that notes every pointer, drag, selection and navigation event it receives as
// "<object>:<event>" in one journal shared by all recorders.
#include <string>
#include <vector>

#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UIBehaviour.h"

namespace UITests {

// The static local of an inline function is one vector for the whole program, so lines stay from
// one test to the next until a caller clears them through the reference.
inline std::vector<std::string>& EventJournal() {
    static std::vector<std::string> lines;
    return lines;
}

class EventRecorder : public Zemble::EventSystems::UIBehaviour,
                      public Zemble::EventSystems::IPointerEnterHandler,
                      public Zemble::EventSystems::IPointerExitHandler,
                      public Zemble::EventSystems::IPointerDownHandler,
                      public Zemble::EventSystems::IPointerUpHandler,
                      public Zemble::EventSystems::IPointerClickHandler,
                      public Zemble::EventSystems::IInitializePotentialDragHandler,
                      public Zemble::EventSystems::IBeginDragHandler,
                      public Zemble::EventSystems::IDragHandler,
                      public Zemble::EventSystems::IEndDragHandler,
                      public Zemble::EventSystems::IDropHandler,
                      public Zemble::EventSystems::IScrollHandler {
    ZEMBLE_COMPONENT(EventRecorder, Zemble::EventSystems::UIBehaviour)
public:
    using PointerEventData = Zemble::EventSystems::PointerEventData;
    // Holds the count of the last click received; 0 means no click yet.
    int lastClickCount = 0;
    Zemble::Vector2 lastScroll;
    int lastPointerId = 0;

    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData& d) override {
        lastPointerId = d.pointerId;
        Note("down");
    }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData& d) override {
        lastClickCount = d.clickCount;
        Note("click");
    }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("potential"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
    void OnScroll(PointerEventData& d) override {
        lastScroll = d.scrollDelta;
        Note("scroll");
    }

private:
    // The name is read when the event arrives. Two recorders on one object write identical lines,
    // so "Target:click" then appears twice.
    void Note(const std::string& what) { EventJournal().push_back(gameObject()->name() + ":" + what); }
};

} // namespace UITests
