#include "game/sdk/QoThread.h"

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/sdk/MainThreadDispatchHelper.h"

namespace vexo {

using Dispatcher = QoThread::MainThreadDispatcher;

void QoThread::init() {
    MainThreadDispatcher::init();
}

void QoThread::post(Action action) {
    MainThreadDispatcher::sendMessage(std::move(action));
}

bool Dispatcher::IsWorkerThread() {
    // The engine's frame loop runs on the process's first thread; every other thread is a
    // worker (the library's, a pool's, a test's).
    return ::gettid() != ::getpid();
}

void Dispatcher::init() {
    if (mainThread.load() == std::thread::id()) {
        if (IsWorkerThread()) {
            engine::Log::Error("Trying to Init a WorkerThread as the MainThread! ");
            // Scene objects belong to the main thread: a worker makes none.
            return;
        }
        mainThread.store(std::this_thread::get_id());
    }
    if (std::this_thread::get_id() != mainThread.load()) return;
    if (dispatchHelper) return;
    engine::GameObject& go = engine::CreateGameObject("MainThreadDispatchHelper");
    go.hideFlags = engine::HideFlags::HideAndDontSave;
    dispatchHelper = &go.AddComponent<MainThreadDispatchHelper>();
    engine::DontDestroyOnLoad(go);
}

void Dispatcher::sendMessage(Action action) {
    if (!action) return;
    if (std::this_thread::get_id() == mainThread.load()) {
        action();
        return;
    }
    std::lock_guard lock(queueMutex);
    msgQueue.push_back(std::move(action));
    queuedCount.store(msgQueue.size(), std::memory_order_release);
}

bool Dispatcher::allowDispatch() {
    std::lock_guard lock(queueMutex);
    return !msgQueue.empty();
}

void Dispatcher::dispatchMessage() {
    if (queuedCount.load(std::memory_order_acquire) == 0) return;
    std::vector<Action> batch;
    {
        std::lock_guard lock(queueMutex);
        batch.swap(msgQueue);
        queuedCount.store(0, std::memory_order_release);
    }
    try {
        for (Action& action : batch)
            action();
    } catch (...) {
        // The rest of this batch is dropped with it; the next batch runs as usual.
        engine::Log::CaughtException("QoThread.dispatchMessage");
    }
}

void Dispatcher::ResetForTests() {
    std::lock_guard lock(queueMutex);
    msgQueue.clear();
    queuedCount.store(0);
    mainThread.store(std::thread::id());
    dispatchHelper.Reset();
}

}  // namespace vexo
