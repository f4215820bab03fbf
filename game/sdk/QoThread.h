// The one road from other threads to the main thread.
//
//     QoThread::post([] { ... });   // from any thread: runs on the main thread
//
// On the main thread a posted action runs at once. From any other thread (or before the main
// thread is known) it is queued; the hidden dispatch component takes the whole queue once a frame
// with one swap and runs it in posting order, outside the lock, so posting threads never wait
// while actions run. An action that throws ends its batch (the rest of that batch is dropped)
// and goes to the engine's log as an exception; later batches run as usual.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Object.h"

namespace vexo {

class MainThreadDispatchHelper;

class QoThread {
public:
    using Action = std::function<void()>;

    static void init();
    static void post(Action action);

    class MainThreadDispatcher {
    public:
        // Records the calling thread as the main thread (once; never a worker) and makes the
        // dispatch component if it does not exist.
        static void init();
        static void sendMessage(Action action);
        // Whether actions are waiting; takes the lock once.
        static bool allowDispatch();
        // Runs the waiting actions as one batch.
        static void dispatchMessage();

        // Whether the thread that calls is not the process's first thread.
        static bool IsWorkerThread();
        // Back to the state before the first init: no main thread, nothing queued (tests run
        // many engines in one process).
        static void ResetForTests();

    private:
        friend class vexo::MainThreadDispatchHelper;

        static inline std::vector<Action> msgQueue;
        static inline std::mutex queueMutex;
        // The queue's length, kept under the lock, so that the first look of dispatchMessage
        // needs no lock and races with no writer.
        static inline std::atomic<std::size_t> queuedCount{0};
        static inline engine::Ref<MainThreadDispatchHelper> dispatchHelper;
        // Read by every posting thread, written by init: atomic.
        static inline std::atomic<std::thread::id> mainThread{};
    };
};

}  // namespace vexo
