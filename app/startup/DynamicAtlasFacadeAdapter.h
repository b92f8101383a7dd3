#pragma once
// Connects the scripts' dynamic atlas facade to the atlas manager of the game UI.
class DynamicAtlasFacadeAdapter {
public:
    static void Install();
};
