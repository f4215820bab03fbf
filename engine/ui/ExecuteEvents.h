// Delivers an event to the handlers on an object or up its tree. Only components that are active
// and enabled receive events.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace engine::ui {

class ExecuteEvents {
public:
    // Whether `go` has an active, enabled component implementing Handler.
    template <class Handler>
    static bool CanHandle(const GameObject& go) {
        for (const auto& c : go.Components()) {
            if (c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get()))
                return true;
        }
        return false;
    }

    // The first object from `go` up (itself included) that can handle the event, or null.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? &go->GetTransform() : nullptr; t; t = t->Parent()) {
            if (CanHandle<Handler>(t->GetGameObject())) return &t->GetGameObject();
        }
        return nullptr;
    }

    // Calls `call(handler)` on every such component of `go`; whether any was called.
    template <class Handler, class F>
    static bool Execute(GameObject* go, F&& call) {
        if (!go || !go->IsAlive()) return false;
        // Handlers may add or destroy components; call through handles to a snapshot.
        std::vector<Ref<Component>> targets;
        for (const auto& c : go->Components())
            targets.emplace_back(c.get());
        bool any = false;
        for (const auto& ref : targets) {
            Component* c = ref.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<Handler*>(c)) {
                call(*h);
                any = true;
            }
        }
        return any;
    }

    // Executes on the nearest object up the tree that handles the event; that object, or null.
    template <class Handler, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
        GameObject* target = GetEventHandler<Handler>(go);
        if (target) Execute<Handler>(target, call);
        return target;
    }
};

}  // namespace engine::ui
