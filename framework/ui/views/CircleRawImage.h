#pragma once
// A raw image drawn as a disc or a pie sector of its texture (see CircleImage); the texture is
// mapped across the rect, the raw image's own UV rectangle is not used.
#include <cstdint>

#include "platform/ui/RawImage.h"

namespace Takrel {

class CircleRawImage : public Zemble::UI::RawImage {
    ZEMBLE_COMPONENT(CircleRawImage, Zemble::UI::RawImage)
public:
    std::int32_t SegmentCount() const { return segmentCount; }
    void SetSegmentCount(std::int32_t value);

    std::int32_t segmentCount = 36;
    std::int32_t fillPercent = 100;

protected:
    void OnPopulateMesh(Zemble::VertexHelper& vh) override;
};

} // namespace Takrel
