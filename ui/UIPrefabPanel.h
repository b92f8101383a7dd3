#pragma once
// Holds one panel object of a screen for the scripts and the editor; no behaviour.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class GameObject;
}

class UIPrefabPanel : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UIPrefabPanel, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<Zemble::GameObject> panel;
};
