// A delayed or repeating action counted in rendered frames.
#pragma once

#include <functional>
#include <utility>

namespace game {

struct PEFrameTask {
    PEFrameTask(int id, std::function<void()> callBack, int dest, int destFrame, int count)
        : id(id), destFrame(destFrame), dest(dest), callBack(std::move(callBack)), count(count) {}

    // Runs the action once and moves the task on to its next run; true when it has finished.
    // Defined beside the timer that runs it (TimerSystem.cpp).
    bool CallCallBack();

    int id;
    int destFrame;  // due frame
    int dest;       // period, in frames
    std::function<void()> callBack;
    int count;  // as PETimeTask::count
};

}  // namespace game
