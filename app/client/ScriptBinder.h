#pragma once
// Hands start-up the binding registry's steps for every new Lua state (start-up stands below
// the registry, so it cannot call them by name).
void InstallScriptBinder();
