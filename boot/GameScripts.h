#pragma once
// Kept for the scripts' type table; it has only a constructor.
class GameScripts {
public:
    GameScripts() = default;
};
