// The hidden component that drains the main-thread queue: its routine waits, checking once a
// frame, until actions are queued, runs them, and waits again for as long as it lives.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace vexo {

class MainThreadDispatchHelper : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Coroutine DispatchRoutine();

    engine::CoroutineHandle dispatchRoutine;
};

}  // namespace vexo
