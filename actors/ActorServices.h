#pragma once
// The calls the actors make up the layers, in one table: the scene optimisation's GPU-instancing
// switch for actor renders, and the terrain's grass-touch effect for moveable objects. Start-up
// fills a table and installs it once at launch (app/startup). Without the switch instancing
// follows the device; without the grass effect grass touch does nothing.
#include <functional>
#include <memory>

#include "actors/movement/GrassTouchSeam.h"

struct ActorServices {
    // Whether scene optimisation allows GPU instancing.
    std::function<bool()> isEnableGPUInstancing;
    // Makes a new grass-touch effect registered with the terrain effects (null when there are
    // none), and unregisters one it made.
    Takrel::GrassTouchSeam::Create makeGrassTouchEffect;
    Takrel::GrassTouchSeam::Remove removeGrassTouchEffect;

    static ActorServices& Get();
    static void Install(ActorServices table);
    // An empty table.
    static void Reset();
};
