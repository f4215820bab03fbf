/*
 * Describes an exception by rethrowing it and looking at what arrives, since an exception_ptr
 * gives no direct access to its object. The type name is demangled first and then shortened, so
 * both names in the result come from the same string.
 */
#include "engine/core/ExceptionInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine {
namespace {

std::string Demangle(const std::type_info* type) {
    if (!type) return "<unknown>";
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type->name();
    // A type of an anonymous namespace reads best without it.
    const std::string anonymous = "(anonymous namespace)::";
    for (auto pos = name.find(anonymous); pos != std::string::npos; pos = name.find(anonymous))
        name.erase(pos, anonymous.size());
    return name;
}

// For "std::vector<std::string>" the cut lands at 5, after the first "::"; the second sits at
// depth 1 and is skipped, giving "vector<std::string>". A name without "::" comes back whole.
std::string WithoutNamespaces(const std::string& name) {
    // The last "::" outside template arguments.
    int depth = 0;
    std::size_t cut = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>' && depth > 0) --depth;
        if (depth == 0 && name.compare(i, 2, "::") == 0) cut = i + 2;
    }
    return name.substr(cut);
}

}  // namespace

ExceptionInfo ExceptionInfo::Of(const std::exception_ptr& exception) {
    ExceptionInfo info;
    if (!exception) return info;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        info.typeName = Demangle(&typeid(e));
        info.message = e.what();
        info.isStdException = true;
    } catch (...) {
        // Nothing is bound here, so the type comes from the ABI's record of the exception being
        // handled, which exists only inside the handler.
        info.typeName = Demangle(abi::__cxa_current_exception_type());
    }
    info.simpleTypeName = WithoutNamespaces(info.typeName);
    return info;
}

}  // namespace engine
