// The text forms of vectors, rects, bounds, quaternions and curves read from data files and
// from scripts. The first byte picks the parser, the rest is the text.
#include "framework/core/AnimationCurveExtensions.h"
#include "framework/core/BoundsExtensions.h"
#include "framework/core/NumberText.h"
#include "framework/core/QuaternionExtensions.h"
#include "framework/core/RectExtensions.h"
#include "framework/core/Vector2Extensions.h"
#include "framework/core/Vector3Extensions.h"
#include "framework/core/Vector4Extensions.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/base/Errors.h"

using namespace Takrel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text = FuzzSupport::Text(data + 1, size - 1);
    // The throwing forms raise FormatException on a bad text and nothing else.
    try {
        switch (data[0] % 10) {
        case 0: { Zemble::Vector2 v; Vector2Extensions::TryParse(text, v); Vector2Extensions::Parse(text); break; }
        case 1: { Zemble::Vector3 v; Vector3Extensions::TryParse(text, v); Vector3Extensions::Parse(text); break; }
        case 2: { Zemble::Vector4 v; Vector4Extensions::TryParse(text, v); Vector4Extensions::Parse(text); break; }
        case 3: { Zemble::Rect r; RectExtensions::TryParse(text, r); RectExtensions::Parse(text); break; }
        case 4: { Zemble::Bounds b; BoundsExtensions::TryParse(text, b); BoundsExtensions::Parse(text); break; }
        case 5: QuaternionExtensions::Parse(text); break;
        case 6: {
            if (auto curve = AnimationCurveExtensions::TryParseFromData(text)) {
                // A curve read back must evaluate and write out.
                curve->Evaluate(0.5f);
                AnimationCurveExtensions::ToData(*curve);
            }
            break;
        }
        case 7: { float f; NumberText::TryParseFloat(text, f); std::int32_t i; NumberText::TryParseInt(text, i); break; }
        case 8: { float values[6]; NumberText::TryParseTuple(text, 1 + data[0] / 10 % 6, values); break; }
        default: { float values[3]; NumberText::TryMatchNumbers(text, {"a:", ",b:", ";"}, values); break; }
        }
    } catch (const Zemble::FormatException&) {
    }
    return 0;
}
