#pragma once
// The Lua side of the network trace-route tool: starts and stops one tracer and hands every
// node it reports to the Lua function "OnNetNodeTraceRouted" of the Lua table
// "NetTracertTool" (called with the table first). The tracer itself belongs to the developer
// tools, whose factory comes in boot's services table; without one, StartTrace logs an error.
#include <functional>
#include <memory>
#include <string>

class LuaTracertTool {
public:
    // (address text or "", round-trip time, status, done), delivered on the main thread.
    using NodeCallback = std::function<void(const std::string& address, int roundTripTime, int status, bool done)>;
    class Tracer {
    public:
        virtual ~Tracer() = default;
        virtual void Start(const std::string& host, int timeoutMs, int maxHops, NodeCallback onNode) = 0;
        virtual void Stop() = 0;
    };
    using TracerFactory = std::function<std::shared_ptr<Tracer>()>;

    static void StartTrace(const std::string& host, int timeoutMs = 5000, int maxHops = 30);
    static void StopTrace();
    // Restart: stops the trace and drops the cached Lua table and function.
    static void Release();
    // The node callback (public for the tracer's tests).
    static void OnNode(const std::string& address, int roundTripTime, int status, bool done);
};
