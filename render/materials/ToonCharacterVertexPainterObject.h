#pragma once
// A marker for the character vertex-painting tool: it tags the objects the tool works on and
// does nothing at run time.
#include "platform/engine/core/ScriptBehaviour.h"

namespace ToonCharacterVertexPainter {

class ToonCharacterVertexPainterObject : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ToonCharacterVertexPainterObject, Zemble::ScriptBehaviour)
};

} // namespace ToonCharacterVertexPainter
