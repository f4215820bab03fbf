// A scene component with one registered instance. The first component of the type to be created
// wins; a later one destroys its own object. Reading Instance when none is registered finds a
// loaded component of the type or makes a hidden object carrying a new one.
#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"

namespace game {

template <class T>
class MonoSingleton : public engine::Component {
public:
    static T& Instance() {
        if (T* t = s_instance.Get()) return *t;
        if (T* found = engine::FindObjectOfType<T>()) {
            s_instance = found;
            return *found;
        }
        auto& go = engine::CreateGameObject(engine::DemangledTypeName(typeid(T)));
        go.hideFlags = engine::HideFlags::HideAndDontSave;
        T& added = go.AddComponent<T>();
        // Adding runs the creation step at once, which registers it; inside a scene build the
        // step waits, so register here too.
        if (!s_instance) s_instance = &added;
        return added;
    }
    // The registered instance, or null; never creates one.
    static T* Existing() { return s_instance.Get(); }

    // Walks up to the topmost ancestor and marks it to survive scene loads.
    static void DontDestroyChildOnLoad(engine::GameObject& child) {
        engine::DontDestroyOnLoad(child.GetTransform().Root().GetGameObject());
    }

    void Awake() final {
        DontDestroyChildOnLoad(GetGameObject());
        if (s_instance && s_instance.Get() != static_cast<T*>(this)) {
            engine::Destroy(GetGameObject());
            return;
        }
        s_instance = static_cast<T*>(this);
        OnAwake();
    }

protected:
    // The derived type's own creation step; runs only for the registered instance.
    virtual void OnAwake() {}

private:
    static inline engine::Ref<T> s_instance;
};

}  // namespace game
