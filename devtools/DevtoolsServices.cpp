/*
 * Holds one process-wide table that Install and Reset overwrite in place, so a reference obtained
 * earlier from Get sees the new entries.
 */
#include "devtools/DevtoolsServices.h"

DevtoolsServices& DevtoolsServices::Get() {
    static DevtoolsServices* table = new DevtoolsServices();  // read until the process ends
    return *table;
}

void DevtoolsServices::Install(DevtoolsServices table) { Get() = std::move(table); }

void DevtoolsServices::Reset() { Get() = DevtoolsServices(); }
