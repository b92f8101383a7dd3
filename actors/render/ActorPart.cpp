/*
 * Names body parts for ActorRender's error texts; a value such as 7 gives "7".
 */
#include "actors/render/ActorPart.h"

std::string ActorPartName(ActorPart part) {
    switch (part) {
    case ActorPart::Body: return "Body";
    case ActorPart::Head: return "Head";
    case ActorPart::Hair: return "Hair";
    case ActorPart::Count: return "Count";
    }
    return std::to_string(static_cast<int>(part));
}
