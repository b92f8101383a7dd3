#pragma once
// The UI click sound. Every click sound goes through the one process-wide hook OnClick (two
// strings: the sound's group and name as the widget gives them); start-up points it at the
// scripts. Without a hook a click plays nothing.
#include <functional>
#include <string>

class ClickSound {
public:
    using ClickHook = std::function<void(const std::string&, const std::string&)>;
    static inline ClickHook OnClick;

    static void Play(const std::string& a, const std::string& b) {
        if (OnClick) OnClick(a, b);
    }
};
