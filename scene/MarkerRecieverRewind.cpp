/*
 * Jumps the director back when a marker fires, reaching it through the graph's resolver; if any
 * link from graph to marker track is missing, playback goes on untouched.
 */
#include "scene/MarkerRecieverRewind.h"

#include "platform/engine/animation/PlayableDirector.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::MarkerRecieverRewind)

namespace Takrel {

void MarkerRecieverRewind::OnNotify(Zemble::Playable origin, Zemble::Marker* notification, Zemble::Object*) {
    auto* graph = origin.GetGraph();
    auto* director = graph ? dynamic_cast<Zemble::PlayableDirector*>(graph->GetResolver()) : nullptr;
    if (!director || !notification || !notification->parent()) return;
    Zemble::TimelineAsset* timeline = notification->parent()->timelineAsset();
    Zemble::TrackAsset* markers = timeline ? timeline->markerTrack() : nullptr;
    if (!markers || markers->markers().empty()) return;
    director->Pause();
    // Takes the first marker in list order, whichever marker sent the notification.
    director->time = markers->markers().front()->time;
    director->Play();
}

} // namespace Takrel
