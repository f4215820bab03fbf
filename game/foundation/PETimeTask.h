// A delayed or repeating action on a clock in milliseconds: game time, or real time that keeps
// running while the game is paused.
#pragma once

#include <functional>
#include <utility>

namespace game {

struct PETimeTask {
    PETimeTask(int id, std::function<void()> callBack, float dest, float destTime, int count,
               bool isRealtime)
        : id(id),
          destTime(destTime),
          dest(dest),
          callBack(std::move(callBack)),
          count(count),
          isRealtime(isRealtime) {}

    // Runs the action once and moves the task on to its next run; true when it has finished.
    // Defined beside the timer that runs it (TimerSystem.cpp).
    bool CallCallBack();

    int id;
    float destTime;  // due time, in ms on the task's clock
    float dest;      // period, in ms
    std::function<void()> callBack;
    // 0: repeats for ever; 1: this is the last run; N > 1: N runs left. A negative count keeps
    // counting down and never reaches 1, so it repeats for ever too.
    int count;
    bool isRealtime;
};

}  // namespace game
