// Text as scripts and bundles give it to the UI: rich-text tags (b, i, size=, color=,
// material=), wrapping, overflow and best fit. The first byte picks the layout switches.
#include "fuzz/FuzzSupport.h"
#include "platform/engine/assets/Font.h"
#include "platform/ui/TextGenerator.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 4096) return 0;
    Zemble::TextGenerationSettings settings;
    settings.font = Zemble::Font::builtin();
    settings.richText = (data[0] & 1) != 0;
    settings.resizeTextForBestFit = (data[0] & 2) != 0;
    settings.horizontalOverflow = (data[0] & 4) ? Zemble::HorizontalWrapMode::Overflow : Zemble::HorizontalWrapMode::Wrap;
    settings.verticalOverflow = (data[0] & 8) ? Zemble::VerticalWrapMode::Overflow : Zemble::VerticalWrapMode::Truncate;
    settings.generationExtents = Zemble::Vector2(float(40 + (data[0] >> 4) * 20), 60.0f);
    Zemble::TextGenerator generator;
    generator.Populate(FuzzSupport::Text(data + 1, size - 1), settings);
    generator.GetPreferredWidth(FuzzSupport::Text(data + 1, size - 1), settings);
    return 0;
}
