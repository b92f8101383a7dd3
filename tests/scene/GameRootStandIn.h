#pragma once
// Stands for the game's root component in the scene tests: the scene code looks for the
// registered type name "GameRoot" only, and the real one would start the game.
#include "platform/engine/core/ScriptBehaviour.h"

class GameRoot : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(GameRoot, Zemble::ScriptBehaviour)
};
