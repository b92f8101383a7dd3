#pragma once
// A set of GUI styles. The default skin is a dark, flat look made of generated 1 x 1
// backgrounds; it is made again after an engine reset (its textures die with the engine).
#include <string>

#include "platform/engine/gui/GUIStyle.h"

namespace Zemble {

class GUISkin {
public:
    GUIStyle box{"box"};
    GUIStyle button{"button"};
    GUIStyle toggle{"toggle"};
    GUIStyle label{"label"};
    GUIStyle textField{"textfield"};
    GUIStyle textArea{"textarea"};
    GUIStyle window{"window"};
    GUIStyle horizontalSlider{"horizontalslider"};
    GUIStyle horizontalSliderThumb{"horizontalsliderthumb"};
    GUIStyle verticalScrollbar{"verticalscrollbar"};
    GUIStyle verticalScrollbarThumb{"verticalscrollbarthumb"};
    GUIStyle scrollView{"scrollview"};

    // The engine's default skin (made on first use in each engine run).
    static GUISkin& Default();
    // A 1 x 1 texture of grey level g (engine-owned).
    static Ref<Texture> Solid(const Color& color);
};

} // namespace Zemble
