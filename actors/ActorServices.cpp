/*
 * Keeps one process-wide table of callbacks; Install replaces it whole and Reset empties it.
 */
#include "actors/ActorServices.h"

ActorServices& ActorServices::Get() {
    static ActorServices* table = new ActorServices();  // read until the process ends
    return *table;
}

void ActorServices::Install(ActorServices table) { Get() = std::move(table); }

void ActorServices::Reset() { Get() = ActorServices(); }
