#pragma once
// A script component whose one member is a hook for the server's geometry messages. The
// scripts may call it with the message's values; the client neither keeps nor shows them.
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Vector3.h"

class ServerGeoIndicator : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ServerGeoIndicator, Zemble::ScriptBehaviour)
public:
    static void OnServerGeoMsg(int a, int b, Zemble::Vector3 position, float c, int d, int e, float f, float g);
};
