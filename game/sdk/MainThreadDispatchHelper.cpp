/*
 * Drains the main-thread queue from one coroutine that starts in Awake and stops in OnDestroy.
 */
#include "game/sdk/MainThreadDispatchHelper.h"

#include "game/sdk/QoThread.h"

namespace vexo {

void MainThreadDispatchHelper::Awake() {
    // A repeated Awake stops the earlier routine first, so two never drain the queue together.
    if (dispatchRoutine) StopCoroutine(dispatchRoutine);
    dispatchRoutine = StartCoroutine(DispatchRoutine());
}

void MainThreadDispatchHelper::OnDestroy() {
    if (dispatchRoutine) StopCoroutine(dispatchRoutine);
}

engine::Coroutine MainThreadDispatchHelper::DispatchRoutine() {
    while (true) {
        co_await engine::WaitUntil{&QoThread::MainThreadDispatcher::allowDispatch};
        QoThread::MainThreadDispatcher::dispatchMessage();
    }
}

}  // namespace vexo
