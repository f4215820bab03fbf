// Messages to a scene object by name, the way a host platform talks to the game: "run the
// operation M with the text A on the object named O". Delivered at once, on the main thread; a
// host that answers from a thread of its own hands its messages to the main thread first.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class World;

class Messages {
public:
    // Runs `method` with `argument` on every component of the first live, active object named
    // `objectName` that has the operation (one without parameters ignores the argument).
    // False, with one log line, when there is no such object or none of it has the operation.
    static bool SendToObject(World& world, std::string_view objectName, std::string_view method,
                             const std::string& argument);
    // The same on the current engine's world.
    static bool SendToObject(std::string_view objectName, std::string_view method,
                             const std::string& argument);
};

}  // namespace engine
