// The event channel's batching against one Lua call per event, timed in the same run: 256
// destroy notices per frame handed over as one list, against 256 calls of a Lua function with
// one id each. Both handlers do the same work: they read every id. Aim: the batch at most the
// per-event cost ("ratio" at most 1), which is the reason to batch.
#include <benchmark/benchmark.h>

#include <chrono>

#include "boot/events/EventDispatcher.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/lua/LuaState.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_BatchedAgainstPerEventCalls(benchmark::State& state) {
    constexpr int kEvents = 256;
    Zemble::FrameStepper frames;
    ZLua::LuaState lua;
    lua.Start();
    lua.DoString(
        "n = 0 "
        "function OnList(list) for i = 0, list.Length - 1 do n = n + list[i] end end "
        "function OnOne(id) n = n + id end");
    auto* dispatcher = Zemble::GameObject::Create("EventDispatcher")->AddComponent<EventDispatcher>();
    auto* probe = Zemble::GameObject::Create("probe");
    dispatcher->DestroyGameObjAttachFunc = lua.GetFunction("OnList");
    auto one = lua.GetFunction("OnOne");
    double batchedNs = 0, singleNs = 0, rounds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kEvents; ++i) dispatcher->OnGameObjAttachDestroyed(probe->transform());
        dispatcher->Flush();
        auto t1 = Clock::now();
        for (int i = 0; i < kEvents; ++i) one->Call(probe->GetInstanceID());
        auto t2 = Clock::now();
        batchedNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        singleNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        rounds += 1;
    }
    state.counters["batched_ns_per_event"] = batchedNs / rounds / kEvents;
    state.counters["single_ns_per_event"] = singleNs / rounds / kEvents;
    state.counters["ratio"] = singleNs > 0 ? batchedNs / singleNs : 0;
    dispatcher->ReleaseLuaState();
    one.reset();
    lua.Dispose();
}
BENCHMARK(BM_BatchedAgainstPerEventCalls);

// A queue whose Lua function is missing fills up to its bound and then drops its oldest entry
// for each new one. Timed in the same run: notices into a full queue against notices into one
// with room. Aim: a full queue costs about what a queue with room does ("ratio" at most 2), not
// a move of the whole queue per notice.
void BM_FullWaitingQueueAgainstRoom(benchmark::State& state) {
    constexpr int kEvents = 4096;
    Zemble::FrameStepper frames;
    auto* dispatcher = Zemble::GameObject::Create("EventDispatcher")->AddComponent<EventDispatcher>();
    auto* probe = Zemble::GameObject::Create("probe");
    double fullNs = 0, roomNs = 0, rounds = 0;
    for (auto _ : state) {
        dispatcher->ReleaseLuaState();  // empties the queues
        auto t0 = Clock::now();
        for (int i = 0; i < kEvents; ++i) dispatcher->OnGameObjAttachDestroyed(probe->transform());
        auto t1 = Clock::now();
        state.PauseTiming();
        while (dispatcher->DestroyedAttachQueue().size() < EventDispatcher::kMaxPending)
            dispatcher->OnGameObjAttachDestroyed(probe->transform());
        state.ResumeTiming();
        auto t2 = Clock::now();
        for (int i = 0; i < kEvents; ++i) dispatcher->OnGameObjAttachDestroyed(probe->transform());
        auto t3 = Clock::now();
        roomNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        fullNs += std::chrono::duration<double, std::nano>(t3 - t2).count();
        rounds += 1;
    }
    state.counters["full_ns_per_event"] = fullNs / rounds / kEvents;
    state.counters["room_ns_per_event"] = roomNs / rounds / kEvents;
    state.counters["ratio"] = roomNs > 0 ? fullNs / roomNs : 0;
    dispatcher->ReleaseLuaState();
}
BENCHMARK(BM_FullWaitingQueueAgainstRoom);

} // namespace
