#pragma once
// Facts about the device. Read from the machine on first use (processor, memory); the
// graphics facts describe the engine's own software renderer. Every fact can be replaced
// (tests fix them; a port reports its device). Main thread only.
#include <string>

#include "platform/engine/input/SystemLanguage.h"

namespace Zemble {

struct DeviceFacts {
    std::string processorType;
    int processorCount = 0;
    std::string graphicsDeviceName;
    std::string graphicsDeviceVersion;
    int graphicsShaderLevel = 0;
    int systemMemorySize = 0;    // MB
    int graphicsMemorySize = 0;  // MB
    SystemLanguage systemLanguage = SystemLanguage::English;
};

class SystemInfo {
public:
    static std::string processorType() { return Facts().processorType; }
    static int processorCount() { return Facts().processorCount; }
    static std::string graphicsDeviceName() { return Facts().graphicsDeviceName; }
    static std::string graphicsDeviceVersion() { return Facts().graphicsDeviceVersion; }
    static int graphicsShaderLevel() { return Facts().graphicsShaderLevel; }
    static int systemMemorySize() { return Facts().systemMemorySize; }
    static int graphicsMemorySize() { return Facts().graphicsMemorySize; }
    static SystemLanguage systemLanguage() { return Facts().systemLanguage; }

    static const DeviceFacts& Facts();
    static void SetFacts(const DeviceFacts& facts);
    // The machine's own facts again.
    static void Reset();
    // What this machine reports.
    static DeviceFacts ReadMachine();
};

} // namespace Zemble
