#pragma once
// An editor-side map helper; the running game keeps the type, which does nothing here.
class SceneLogicUtil {
public:
    SceneLogicUtil() = default;
};
