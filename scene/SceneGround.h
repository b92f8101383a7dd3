#pragma once
// Layer masks of the ground the camera rigs keep above, from the game's named layers (a layer
// the project does not define adds nothing).
class SceneGround {
public:
    static int Walkable();
    static int WalkableAndWater();
};
