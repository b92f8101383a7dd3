/*
 * Reports the host's life to the log on real time: Start sets the first deadline in nextBeat_, and
 * Update does nothing until a frame reaches it.
 */
#include "app/client/HostHeartbeat.h"

#include <cstdio>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

ZEMBLE_REGISTER_COMPONENT(HostHeartbeat, ZEMBLE_FIELD(streamingAssets), ZEMBLE_FIELD(persistentData))

using Zemble::Debug;
using Zemble::Time;

void HostHeartbeat::Start() {
    Debug::Log("Host started (streaming assets: " + streamingAssets + ", persistent data: " + persistentData + ")");
    nextBeat_ = Time::realtimeSinceStartupAsDouble() + 1.0;
}

void HostHeartbeat::Update() {
    double now = Time::realtimeSinceStartupAsDouble();
    if (now < nextBeat_) return;
    // Steps from the old deadline, not from now, so beats don't drift; after a stall from 5.0 to
    // 8.2, four successive quick frames each log one line.
    nextBeat_ += 1.0;
    char line[96];
    std::snprintf(line, sizeof line, "Host running: frame %d, %.1f s", Time::frameCount(), now);
    Debug::Log(line);
}

void HostHeartbeat::OnApplicationQuit() {
    char line[96];
    std::snprintf(line, sizeof line, "Host stopping after %d frames (%.1f s)", Time::frameCount(),
                  Time::realtimeSinceStartupAsDouble());
    Debug::Log(line);
}
