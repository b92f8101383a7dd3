#pragma once
// The Android window's screen brightness for the scripts: set on the activity's UI thread,
// read at once (Android's value: 0 to 1, negative while the window follows the system).
class ApplicationBrightness {
public:
    // The engine player class whose static currentActivity is the game's activity.
    static constexpr const char* PlayerClass = "com.zemble.player.ZemblePlayer";

    static void SetApplicationBrightnessTo(float brightness);
    static float GetApplicationBrightness();
};
