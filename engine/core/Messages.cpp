/*
 * Finds an object by name with a linear search of the world and passes the message to it. Both
 * ways to fail log a warning and return false.
 */
#include "engine/core/Messages.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

bool Messages::SendToObject(World& world, std::string_view objectName, std::string_view method,
                            const std::string& argument) {
    GameObject* target = nullptr;
    for (const auto& go : world.Objects()) {
        // Objects already marked dead can still be in the list, so they are skipped. The first
        // match ends the search: a later object of the same name is not tried, even if this one
        // lacks the operation.
        if (go->IsAlive() && go->ActiveInHierarchy() && go->name == objectName) {
            target = go.get();
            break;
        }
    }
    if (!target) {
        Log::Warning("SendMessage: no object named " + std::string(objectName) + " for " +
                     std::string(method));
        return false;
    }
    if (!target->SendMessage(method, argument)) {
        Log::Warning("SendMessage: " + std::string(objectName) + " has no operation " +
                     std::string(method));
        return false;
    }
    return true;
}

bool Messages::SendToObject(std::string_view objectName, std::string_view method,
                            const std::string& argument) {
    return SendToObject(Engine::Current().GetWorld(), objectName, method, argument);
}

}  // namespace engine
