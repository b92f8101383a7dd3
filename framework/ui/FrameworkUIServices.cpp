#include "framework/ui/FrameworkUIServices.h"

FrameworkUIServices& FrameworkUIServices::Get() {
    static FrameworkUIServices* table = new FrameworkUIServices();  // read until the process ends
    return *table;
}

void FrameworkUIServices::Install(FrameworkUIServices table) { Get() = std::move(table); }

void FrameworkUIServices::Reset() { Get() = FrameworkUIServices(); }
