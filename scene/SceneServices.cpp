/*
 * Holds one process-wide table, created on first use and never deleted; Install and Reset replace
 * it whole.
 */
#include "scene/SceneServices.h"

SceneServices& SceneServices::Get() {
    static SceneServices* table = new SceneServices();  // read until the process ends
    return *table;
}

void SceneServices::Install(SceneServices table) { Get() = std::move(table); }

void SceneServices::Reset() { Get() = SceneServices(); }
