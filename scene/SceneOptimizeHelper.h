#pragma once
// The scene check object a scene's optimiser carries; it only holds its flag.
class SceneOptimizeHelper {
public:
    bool isChecked = false;
};
