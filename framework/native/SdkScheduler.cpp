#include "framework/native/SdkScheduler.h"

#include <vector>

#include "framework/core/LogSystem.h"
#include "framework/core/MainThreadQueue.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"

namespace Takrel {

namespace {

// Class-wide state, made on first use and kept to the end of the process. Everything but
// the queue's inbox belongs to the main thread.
struct State {
    Zemble::Ref<SdkScheduler> instance;
    SdkScheduler::FrameListeners frameTasks;
    MainThreadQueue queue;
    std::vector<SdkScheduler::Task> nextFrameTasks;
    std::vector<SdkScheduler::DelayTime> delayTasks;
};

State& state() {
    static State* s = new State();
    return *s;
}

Logger& logger() {
    static Logger& l = LogSystem::GetLogger("SdkScheduler");
    return l;
}

void ClearAll() {
    State& s = state();
    s.frameTasks.Clear();
    s.queue.DropPosted();
    s.nextFrameTasks.clear();
    s.delayTasks.clear();
    s.queue.ClearBatch();
}

// Runs one task; a failure is logged and reported as false. A missing task counts as failed.
bool RunLogged(const SdkScheduler::Task& task) {
    try {
        if (!task) throw Zemble::NullReferenceException("Object reference not set to an instance of an object");
        task();
        return true;
    } catch (const std::exception& error) {
        logger().LogError(error);
    } catch (...) {
        logger().LogError("A task failed with an error that is not an exception.");
    }
    return false;
}

} // namespace

SdkScheduler* SdkScheduler::Instance() {
    CheckInstance();
    return state().instance.get();
}

void SdkScheduler::CheckInstance() {
    // The instance slot and the engine objects belong to the main thread.
    if (!Zemble::Application::IsMainThread()) return;
    State& s = state();
    if (s.instance.get() || !Zemble::Application::isPlaying()) return;
    auto* go = Zemble::GameObject::Create("Scheduler");
    s.instance = go->AddComponent<SdkScheduler>();
    Zemble::Object::DontDestroyOnLoad(go);
}

SdkScheduler::FrameListenerHandle SdkScheduler::AddFrameListener(Task listener) {
    return state().frameTasks.Append(std::move(listener));
}

void SdkScheduler::RemoveFrameListener(const FrameListenerHandle& handle) {
    if (!handle) throw Zemble::ArgumentNullException("Value cannot be null. (Parameter 'node')");
    State& s = state();
    if (!s.frameTasks.Contains(handle.get()))
        throw Zemble::InvalidOperationException("The LinkedList node does not belong to current LinkedList.");
    s.frameTasks.Remove(handle.get());
}

Zemble::CoroutineHandle SdkScheduler::RunCoroutine(Zemble::Coroutine routine) {
    SdkScheduler* scheduler = Instance();
    if (!scheduler) return {};
    return scheduler->StartCoroutine(std::move(routine));
}

void SdkScheduler::PostTask(Task task) {
    state().queue.Post(std::move(task));
}

void SdkScheduler::Delay(Task task) { state().nextFrameTasks.push_back(std::move(task)); }

void SdkScheduler::Delay(Task task, float time) {
    float due = Zemble::Time::realtimeSinceStartup() + time;
    state().delayTasks.push_back(DelayTime{due, std::move(task)});
}

std::size_t SdkScheduler::FrameListenerCount() { return state().frameTasks.Count(); }

std::size_t SdkScheduler::PendingTaskCount() {
    State& s = state();
    return s.queue.PostedCount() + s.nextFrameTasks.size() + s.delayTasks.size();
}

void SdkScheduler::Awake() {
    // A new pump starts empty; one placed in a scene becomes the instance when there is none.
    ClearAll();
    State& s = state();
    if (!s.instance.get()) s.instance = this;
    Zemble::Object::DontDestroyOnLoad(gameObject());
}

void SdkScheduler::Update() {
    // A stray second component must not run the class-wide queues twice a frame.
    if (state().instance.get() != this) return;
    FramePass();
}

void SdkScheduler::OnDestroy() {
    State& s = state();
    if (s.instance.get() != this && s.instance.get() != nullptr) return;
    s.instance = nullptr;
    ClearAll();
}

void SdkScheduler::FramePass() {
    State& s = state();

    // 1. Frame listeners; a failing one leaves the list.
    s.frameTasks.Walk([&](FrameListeners::Node& node) {
        if (!RunLogged(node.callback) && s.frameTasks.Contains(&node)) s.frameTasks.Remove(&node);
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

    Executing();
}

void SdkScheduler::Executing() {
    // A task may destroy the component, which empties the batch.
    state().queue.RunBatch([](Task& task) { RunLogged(task); });
}

} // namespace Takrel

ZEMBLE_REGISTER_COMPONENT(Takrel::SdkScheduler)
