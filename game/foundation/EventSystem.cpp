/*
 * Carries messages from broadcasters to subscribers of one id and to listeners of all ids.
 * Broadcast serves the global listeners first, then either queues the message in the id's entry or
 * delivers it. SetCache turns the queue on, and drains it when turned off. Subscribers sit in the
 * singleton's map, while global listeners sit in an atomic list that is swapped whole.
 */
#include "game/foundation/EventSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace game {

void EventSystem::Broadcast(int id, std::any msg) {
    CallGlobalListeners(id, msg);
    // Looked up after the global listeners ran, so an entry one of them has just made still gets
    // this message.
    EventObject* entry = Find(id);
    if (!entry) {
        engine::Log::Info(Format(LOG_GET, id));
        return;
    }
    if (entry->isCache) {
        // Global listeners have had the message by now and don't get it again when the queue
        // drains.
        entry->cacheQueue.push(std::move(msg));
        return;
    }
    Deliver(*entry, msg);
}

bool EventSystem::HasEvent(int id) {
    // Tells of an entry, not of subscribers: still true after the last one cancels.
    return Find(id) != nullptr;
}

void EventSystem::Register(int id, EventCallback cb) {
    if (!cb) {
        engine::Log::Error(Format(LOG_CALLBACK_NULL, id));
        return;
    }
    auto& subscribers = Map()[id].callback;
    // With A and B subscribed, registering A again gives B, A.
    std::erase(subscribers, cb);
    subscribers.push_back(std::move(cb));
}

void EventSystem::Cancel(int id, const EventCallback& cb) {
    if (!cb) {
        engine::Log::Error(Format(LOG_CALLBACK_NULL, id));
        return;
    }
    if (EventObject* entry = Find(id)) std::erase(entry->callback, cb);
}

void EventSystem::Clear(int id) {
    if (EventObject* entry = Find(id)) entry->callback.clear();
}

void EventSystem::SetCache(int id, bool isCache) {
    EventObject& entry = Map()[id];
    // Cleared before draining, so what a subscriber broadcasts meanwhile is delivered at once,
    // ahead of messages still queued.
    entry.isCache = isCache;
    if (isCache) return;
    if (entry.callback.empty()) {
        entry.cacheQueue = {};
        return;
    }
    // Entries are never removed and map nodes never move, so `entry` stays valid while the
    // subscribers register, broadcast or cache again.
    while (!entry.cacheQueue.empty()) {
        std::any msg = std::move(entry.cacheQueue.front());
        // Removed before delivery, so a nested SetCache goes on with the next message instead of
        // repeating this one.
        entry.cacheQueue.pop();
        Deliver(entry, msg);
    }
}

int EventSystem::AddBroadcastListener(BroadcastListener listener) {
    const int token = s_nextToken.fetch_add(1);
    // Copies the listener rather than moving it, because the change may run more than once.
    ChangeListeners([&](ListenerList& list) { list.push_back({token, listener}); });
    return token;
}

void EventSystem::RemoveBroadcastListener(int token) {
    ChangeListeners([token](ListenerList& list) {
        std::erase_if(list, [token](const GlobalListener& l) { return l.token == token; });
    });
}

std::map<int, EventSystem::EventObject>& EventSystem::Map() {
    return Instance().m_CallbackMap;
}

EventSystem::EventObject* EventSystem::Find(int id) {
    auto& map = Map();
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

// On a copy: a subscriber may register or cancel while the message goes round.
void EventSystem::Deliver(const EventObject& entry, const std::any& msg) {
    // The copied pointers also keep each callback alive; one cancelled during the round is still
    // called.
    const std::vector<EventCallback> subscribers = entry.callback;
    for (const auto& cb : subscribers)
        (*cb)(msg);
}

void EventSystem::CallGlobalListeners(int id, const std::any& msg) {
    // A listener removed after this load can still be called by this broadcast.
    const std::shared_ptr<const ListenerList> listeners = onBroadcastEvent.load();
    if (!listeners) return;
    for (const auto& l : *listeners)
        l.listener(id, msg);
}

std::string EventSystem::Format(std::string_view pattern, int id) {
    std::string text(pattern);
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(id));
    return text;
}

// Copy, change, then swap in only if nobody swapped in another list meanwhile; else again.
template <class Change>
void EventSystem::ChangeListeners(Change change) {
    std::shared_ptr<const ListenerList> current = onBroadcastEvent.load();
    for (;;) {
        auto next =
            current ? std::make_shared<ListenerList>(*current) : std::make_shared<ListenerList>();
        change(*next);
        // On failure current is reloaded with the list now in place, and the change is applied
        // afresh to a copy of that.
        if (onBroadcastEvent.compare_exchange_weak(current, std::move(next))) return;
    }
}

}  // namespace game
