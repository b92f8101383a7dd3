#pragma once
// An editor-side map check; the running game keeps the type, which does nothing here.
class SceneLogicUtil {
public:
    SceneLogicUtil() = default;
};
