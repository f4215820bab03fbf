// The lock-guarded singleton of the Util namespace: like ControlsBase, and its constructor runs
// the virtual Init of the derived class once, before Instance returns the new object.
#pragma once

#include "game/foundation/ControlsBase.h"

namespace game::Util {

template <class T>
class Singleton : public ControlsBase<T> {
public:
    virtual ~Singleton() = default;
    bool m_IsInit = false;

    // Empty here; derived classes override it. It runs once, while Instance makes the object.
    virtual void Init() {}
    void RunInitOnCreate() { Init(); }

protected:
    Singleton() = default;
};

}  // namespace game::Util
