/*
 * Runs at most one kept trace at a time and passes its node reports to Lua. StartTrace ends the
 * previous trace, gets a tracer from the services table and gives it OnNode as callback; OnNode
 * finds the Lua function and calls it. The tracer and the cached Lua references share one static
 * state.
 */
#include "boot/LuaTracertTool.h"

#include "boot/BootServices.h"
#include "platform/engine/base/Debug.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaState.h"

namespace {
struct TraceState {
    std::shared_ptr<LuaTracertTool::Tracer> running;
    std::shared_ptr<ZLua::LuaTable> table;
    std::shared_ptr<ZLua::LuaFunction> function;
};
TraceState& trace() {
    static TraceState s;
    return s;
}
} // namespace

void LuaTracertTool::StartTrace(const std::string& host, int timeoutMs, int maxHops) {
    StopTrace();
    const LuaTracertTool::TracerFactory factory = BootServices::Get().tracerFactory;
    if (!factory) {
        Zemble::Debug::LogError("[LuaTracertTool] no trace-route tool in this build");
        return;
    }
    auto tracer = factory();
    if (!tracer) return;
    // Stored before Start, so that a StopTrace made from a callback during Start already finds the
    // tracer.
    trace().running = tracer;
    tracer->Start(host, timeoutMs, maxHops, &LuaTracertTool::OnNode);
}

void LuaTracertTool::StopTrace() {
    // The shared slot is emptied before Stop runs, so a nested StopTrace finds nothing to stop
    // twice.
    auto tracer = std::move(trace().running);
    trace().running.reset();
    if (tracer) tracer->Stop();
}

void LuaTracertTool::Release() {
    StopTrace();
    if (trace().function) trace().function->Dispose();
    if (trace().table) trace().table->Dispose();
    trace().function.reset();
    trace().table.reset();
}

void LuaTracertTool::OnNode(const std::string& address, int roundTripTime, int status, bool done) {
    auto& s = trace();
    // Looked up once and kept; looked up again only when the state they belong to is gone.
    if ((s.table && !s.table->IsAlive()) || (s.function && !s.function->IsAlive())) {
        // Both are dropped together, as the function was looked up in that table.
        s.table.reset();
        s.function.reset();
    }
    ZLua::LuaState* state = ZLua::LuaState::Main();
    if (!s.table && state) s.table = state->GetTable("NetTracertTool", false);
    if (s.table && !s.function) s.function = s.table->GetFunction("OnNetNodeTraceRouted");
    if (!s.table || !s.function) return;
    // Local copies keep both wrapper objects in existence if the script calls Release during the
    // call, which resets the shared ones.
    auto fn = s.function;
    auto table = s.table;
    try {
        fn->Call(table, address, roundTripTime, status, done);
    } catch (const ZLua::LuaException& e) {
        // A script error ends here as a log line and does not unwind into the tracer.
        Zemble::Debug::LogError(std::string("[LuaTracertTool] OnNetNodeTraceRouted: ") + e.what());
    }
}
