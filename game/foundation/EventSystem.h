// A publish-subscribe bus keyed by integer event ids (EventDefine). Messages are std::any.
//
// Each id has an entry, made by the first Register or SetCache for it and never removed. An
// entry delivers a broadcast to its subscribers in the order they registered, or, while it
// caches, queues it until caching is switched off. Every broadcast also reaches the global
// listeners, whatever its id; those may be added and removed from any thread.
//
// Subscribers are compared by identity: register and cancel with the same EventCallback.
#pragma once

#include <any>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/MonoSingleton.h"

namespace game {

using EventCallback = std::shared_ptr<std::function<void(const std::any&)>>;

class EventSystem : public MonoSingleton<EventSystem> {
public:
    using BroadcastListener = std::function<void(int id, const std::any& msg)>;

    struct EventObject {
        std::vector<EventCallback> callback;  // in registration order
        bool isCache = false;
        std::queue<std::any> cacheQueue;  // oldest first
    };

    static constexpr std::string_view LOG_CALLBACK_NULL = "Event callback {0} is null.";
    static constexpr std::string_view LOG_GET = "Can't find out event callback:{0}.";

    static void Broadcast(int id, std::any msg);
    static bool HasEvent(int id);
    // Subscribes at most once: registering again moves the callback to the end.
    static void Register(int id, EventCallback cb);
    static void Cancel(int id, const EventCallback& cb);
    // Drops every subscriber of the id; its cache setting and queue stay.
    static void Clear(int id);
    // Switching off delivers the queued messages, oldest first, or drops them when nobody listens.
    static void SetCache(int id, bool isCache);

    // A listener of every broadcast; returns the token that removes it.
    static int AddBroadcastListener(BroadcastListener listener);
    static void RemoveBroadcastListener(int token);

private:
    struct GlobalListener {
        int token;
        BroadcastListener listener;
    };
    using ListenerList = std::vector<GlobalListener>;

    static std::map<int, EventObject>& Map();
    static EventObject* Find(int id);
    static void Deliver(const EventObject& entry, const std::any& msg);
    static void CallGlobalListeners(int id, const std::any& msg);
    static std::string Format(std::string_view pattern, int id);
    template <class Change>
    static void ChangeListeners(Change change);

    // Replaced whole on every change, never edited in place: a broadcast reads one snapshot
    // while other threads add and remove listeners.
    static inline std::atomic<std::shared_ptr<const ListenerList>> onBroadcastEvent;
    static inline std::atomic<int> s_nextToken{1};

    std::map<int, EventObject> m_CallbackMap;
};

}  // namespace game
