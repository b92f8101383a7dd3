#pragma once
// The app's proportional set size in megabytes, asked of the Android activity manager through
// the Java bridge; 0 wherever that fails (a desktop build has no such classes).
#include <cstdint>

class ProfilerTools {
public:
    static int32_t GetUsedMemory();

    // The Java classes it goes through.
    static constexpr const char* PlayerClass = "com.zemble.player.ZemblePlayer";
    static constexpr const char* ProcessClass = "android.os.Process";
    static constexpr const char* ArrayClass = "java.lang.reflect.Array";
};
