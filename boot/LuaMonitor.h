#pragma once
// Settings of the call-complexity monitor; only the settings are in use (it is off).
#include <map>
#include <string>
#include <vector>

class LuaMonitor {
public:
    struct Record {
        std::string name;
        int count = 0;
    };
    static bool enabled;                            // false
    static constexpr int kRecordCapacity = 10000;
    static constexpr int kWarningThreshold = 8000;
    static int counter;                             // 0
    static std::vector<Record>& Records();          // kRecordCapacity entries
    static std::map<std::string, Record*>& RecordsByName();
};
