/*
 * Connects a component to its object's world: enabling, delayed calls and coroutines are forwarded
 * to the World and its scheduler, with this component as the owner. It also keeps the table of
 * operations callable by name, in two lists, one without parameters and one with a text parameter.
 * Most forwarding methods need the component to be attached to a GameObject first, as they follow
 * m_gameObject unchecked.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::GetTransform() const {
    return m_gameObject->GetTransform();
}

bool Component::CompareTag(std::string_view tag) const {
    return m_gameObject->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    m_gameObject->GetWorld().SetEnabled(*this, enabled);
}

void Component::BumpWorldStructure() {
    // Does nothing before the component is attached, when no world could have cached it.
    if (m_gameObject) m_gameObject->GetWorld().BumpStructureVersion(*m_gameObject);
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->ActiveInHierarchy();
}

void Component::ExposeMethod(std::string name, std::function<void()> method) {
    // The table is allocated on first use, so a null m_methods means that nothing was exposed.
    if (!m_methods) m_methods = std::make_unique<Methods>();
    for (auto& [n, m] : m_methods->plain) {
        if (n == name) {
            // Exposing a name again replaces its function, which keeps names unique within this
            // list.
            m = std::move(method);
            return;
        }
    }
    m_methods->plain.emplace_back(std::move(name), std::move(method));
}

bool Component::CallMethod(std::string_view name) {
    if (!m_methods) return false;
    for (auto& [n, m] : m_methods->plain) {
        if (n == name) {
            // Copy: the method may re-expose itself while it runs.
            auto fn = m;
            fn();
            return true;
        }
    }
    return false;
}

void Component::ExposeMethod(std::string name, std::function<void(const std::string&)> method) {
    if (!m_methods) m_methods = std::make_unique<Methods>();
    for (auto& [n, m] : m_methods->text) {
        if (n == name) {
            m = std::move(method);
            return;
        }
    }
    m_methods->text.emplace_back(std::move(name), std::move(method));
}

// The text list is searched first, so a name exposed both ways gets the argument; only when it is
// absent there does the plain one run.
bool Component::CallMethod(std::string_view name, const std::string& argument) {
    if (!m_methods) return false;
    for (auto& [n, m] : m_methods->text) {
        if (n == name) {
            // Copied for the same reason as in the plain overload: replacing the entry would
            // destroy the function while it runs.
            auto fn = m;
            fn(argument);
            return true;
        }
    }
    return CallMethod(name);
}

bool Component::HasMethod(std::string_view name) const {
    if (!m_methods) return false;
    for (const auto& [n, m] : m_methods->plain)
        if (n == name) return true;
    // A name exposed only with a text parameter counts as well, although CallMethod without an
    // argument does not find it.
    for (const auto& [n, m] : m_methods->text)
        if (n == name) return true;
    return false;
}

void Component::Invoke(const std::string& method, float delaySeconds) {
    // The due time is absolute and kept in double: a delay of 0.5 asked for at game time 12.0 is
    // due at 12.5.
    m_gameObject->GetWorld().GetScheduler().Invoke(
        *this, method, Time::GameTimeExact() + static_cast<double>(delaySeconds));
}

void Component::CancelInvoke() {
    m_gameObject->GetWorld().GetScheduler().CancelInvoke(*this, {});
}

void Component::CancelInvoke(std::string_view method) {
    // The overload without a name passes an empty one to the scheduler to cancel everything, so an
    // empty name given here must not get through.
    if (method.empty()) return;
    m_gameObject->GetWorld().GetScheduler().CancelInvoke(*this, method);
}

bool Component::IsInvoking(std::string_view method) const {
    return m_gameObject->GetWorld().GetScheduler().IsInvoking(*this, method);
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    return m_gameObject->GetWorld().GetScheduler().Start(*this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle& handle) {
    m_gameObject->GetWorld().GetScheduler().Stop(handle);
    // Cleared so that the caller's handle reads as empty and cannot name the stopped routine
    // again.
    handle = {};
}

void Component::StopAllCoroutines() {
    m_gameObject->GetWorld().GetScheduler().StopAll(*this);
}

std::string Component::TypeName() const {
    // Dereferencing this gives the dynamic type, so the name is that of the derived class.
    return DemangledTypeName(typeid(*this));
}

std::string DemangledTypeName(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence std::free as the deleter; if it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    // Drop namespaces: log lines name the class as the game knows it.
    const auto pos = name.rfind("::");
    // For engine::AudioSource the last separator is at 6, so the name starts at 8: AudioSource.
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

}  // namespace engine
