// What an exception object is: its demangled type and, for a std::exception, its message. Any
// thrown object can be described, not only std::exception.
#pragma once

#include <exception>
#include <string>

namespace engine {

struct ExceptionInfo {
    std::string typeName;        // "std::runtime_error", "game::BadBoard", "int"
    std::string simpleTypeName;  // without namespaces: "runtime_error"
    std::string message;         // what(); empty for objects that are no std::exception
    bool isStdException = false;

    // Nothing (an empty typeName) for a null pointer.
    static ExceptionInfo Of(const std::exception_ptr& exception);
};

}  // namespace engine
