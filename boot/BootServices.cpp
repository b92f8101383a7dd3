/*
 * Holds one never-freed table whose contents are replaced in place, so references from Get stay
 * valid.
 */
#include "boot/BootServices.h"

BootServices& BootServices::Get() {
    static BootServices* table = new BootServices();  // read until the process ends
    return *table;
}

void BootServices::Install(BootServices table) { Get() = std::move(table); }

void BootServices::Reset() { Get() = BootServices(); }
