#pragma once
// An image drawn as a disc or a pie sector of its sprite (circular portraits, round progress):
// segmentCount slices for a full turn, fillPercent of the turn filled (negative: the other way).
#include <cstdint>

#include "platform/ui/Image.h"

namespace Takrel {

class CircleImage : public Zemble::UI::Image {
    ZEMBLE_COMPONENT(CircleImage, Zemble::UI::Image)
public:
    std::int32_t SegmentCount() const { return segmentCount; }
    void SetSegmentCount(std::int32_t value);

    std::int32_t segmentCount = 36;
    std::int32_t fillPercent = 100;

protected:
    void OnPopulateMesh(Zemble::VertexHelper& vh) override;
};

} // namespace Takrel
