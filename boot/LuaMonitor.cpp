/*
 * Keeps the monitor's settings; both containers are built on first call and last until the process
 * ends.
 */
#include "boot/LuaMonitor.h"

bool LuaMonitor::enabled = false;
int LuaMonitor::counter = 0;

std::vector<LuaMonitor::Record>& LuaMonitor::Records() {
    static std::vector<Record> records(kRecordCapacity);
    return records;
}

std::map<std::string, LuaMonitor::Record*>& LuaMonitor::RecordsByName() {
    static std::map<std::string, Record*> byName;
    return byName;
}
