#include "framework/core/Scheduler.h"

#include "framework/core/DisposedCallbacks.h"

#include <vector>

#include "framework/core/LogSystem.h"
#include "framework/core/MainThreadQueue.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"

namespace Takrel {

namespace {

// Class-wide task state, made on first use and kept to the end of the process. Everything but
// the queue's inbox belongs to the main thread.
struct State {
    Zemble::Ref<Scheduler> instance;
    Scheduler::FrameListeners frameTasks;
    MainThreadQueue queue;
    std::vector<Scheduler::Task> nextFrameTasks;
    std::vector<Scheduler::DelayTime> delayTasks;
};

State& state() {
    static State* s = new State();
    return *s;
}

Logger& logger() {
    static Logger& l = LogSystem::GetLogger("Scheduler");
    return l;
}

DisposedCallbacks& disposed() {
    static auto& callbacks = *new DisposedCallbacks("Scheduler");
    return callbacks;
}

void ThrowIfEmpty(const Scheduler::Task& task) {
    if (!task) throw Zemble::NullReferenceException("Object reference not set to an instance of an object");
}

} // namespace

Scheduler* Scheduler::Instance() {
    State& s = state();
    if (Scheduler* live = s.instance.get()) return live;
    if (!Zemble::Application::isPlaying()) return nullptr;
    auto* go = Zemble::GameObject::Create("Scheduler");
    auto* scheduler = go->AddComponent<Scheduler>();
    s.instance = scheduler;
    Zemble::Object::DontDestroyOnLoad(go);
    return scheduler;
}

// The frame pass belongs to the instance: registering work on the main thread makes sure
// there is one, so the work does not wait for somebody else to touch Instance().
static void EnsureInstance() {
    // Other threads only queue: the instance slot belongs to the main thread.
    if (Zemble::Application::IsMainThread() && !state().instance.get()) Scheduler::Instance();
}

Scheduler::FrameListenerHandle Scheduler::AddFrameListener(Task listener) {
    EnsureInstance();
    return state().frameTasks.Append(std::move(listener));
}

void Scheduler::RemoveFrameListener(const FrameListenerHandle& handle) {
    if (!handle) throw Zemble::ArgumentNullException("Value cannot be null. (Parameter 'node')");
    State& s = state();
    if (!s.frameTasks.Contains(handle.get()))
        throw Zemble::InvalidOperationException("The LinkedList node does not belong to current LinkedList.");
    s.frameTasks.Remove(handle.get());
}

bool Scheduler::HasFrameListener(const FrameListenerHandle& handle) {
    return handle && state().frameTasks.Contains(handle.get());
}

void Scheduler::PostTask(Task task) {
    EnsureInstance();
    state().queue.Post(std::move(task));
}

void Scheduler::Delay(Task task) {
    EnsureInstance();
    state().nextFrameTasks.push_back(std::move(task));
}

void Scheduler::Delay(Task task, float time) {
    EnsureInstance();
    float due = Zemble::Time::realtimeSinceStartup() + time;
    state().delayTasks.push_back(DelayTime{due, std::move(task)});
}

Zemble::CoroutineHandle Scheduler::RunCoroutine(Zemble::Coroutine routine) {
    Scheduler* scheduler = Instance();
    if (!scheduler) {
        logger().LogWarning("RunCoroutine: no scheduler instance outside a running game; the routine is not started.");
        return {};
    }
    return scheduler->StartCoroutine(std::move(routine));
}

void Scheduler::StopShcCoroutine(const Zemble::CoroutineHandle& handle) {
    if (Scheduler* scheduler = Instance()) scheduler->StopCoroutine(handle);
}

void Scheduler::Clear() {
    State& s = state();
    s.frameTasks.Clear();
    s.queue.ClearBatch();
    s.queue.DropPosted();
    s.nextFrameTasks.clear();
    s.delayTasks.clear();
}

std::size_t Scheduler::FrameListenerCount() { return state().frameTasks.Count(); }

std::size_t Scheduler::PendingTaskCount() {
    State& s = state();
    return s.queue.PostedCount() + s.nextFrameTasks.size() + s.delayTasks.size();
}

void Scheduler::Awake() {
    Zemble::Object::DontDestroyOnLoad(gameObject());
}

void Scheduler::Update() {
    // A stray second component must not run the class-wide lists twice a frame.
    if (state().instance.get() != this) return;
    FramePass();
}

void Scheduler::OnDestroy() {
    State& s = state();
    if (s.instance.get() != this && s.instance.get() != nullptr) return;
    s.instance = nullptr;
    Clear();
}

void Scheduler::FramePass() {
    State& s = state();

    // 1. Frame listeners.
    s.frameTasks.Walk([&](FrameListeners::Node& node) {
        try {
            ThrowIfEmpty(node.callback);
            node.callback();
        } catch (const std::exception& error) {
            if (!disposed().Absorb(error)) logger().LogError(error);
            if (s.frameTasks.Contains(&node)) s.frameTasks.Remove(&node);
        }
    });

    // 2. Posted tasks.
    s.queue.TakePosted();

    // 3. Next-frame tasks.
    for (Task& task : s.nextFrameTasks) s.queue.AddToBatch(std::move(task));
    s.nextFrameTasks.clear();

    // 4. Due delayed tasks, in call order; the others keep theirs.
    if (!s.delayTasks.empty()) {
        float now = Zemble::Time::realtimeSinceStartup();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < s.delayTasks.size(); ++i) {
            DelayTime& entry = s.delayTasks[i];
            if (entry.Time <= now) {
                s.queue.AddToBatch(std::move(entry.Task));
            } else {
                if (kept != i) s.delayTasks[kept] = std::move(entry);
                ++kept;
            }
        }
        s.delayTasks.resize(kept);
    }

    // 5. Run; a task may call Clear, which empties the batch.
    s.queue.RunBatch([](Task& task) {
        try {
            ThrowIfEmpty(task);
            task();
        } catch (const std::exception& error) {
            if (!disposed().Absorb(error)) logger().LogError(error);
        }
    });
    DisposedCallbacks::ReportAll();
}

} // namespace Takrel

ZEMBLE_REGISTER_COMPONENT(Takrel::Scheduler)
