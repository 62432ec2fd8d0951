// Component services that need the world: enabling, routines, messages and names.
#include "platform/engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Brenso::Engine {

// Forwards enabling, routines and update control to the one World, passing the component itself,
// so that state changes in a single place. Message receivers are kept in the component, and its
// names come from its object, the registry or the C++ runtime.
Component::~Component() = default;

// Requires an attached object, unlike IsActiveAndEnabled, which gives false without one.
const std::string& Component::Name() const { return gameObject_->Name(); }

void Component::SetEnabled(bool enabled) { World::Get().SetEnabled(*this, enabled); }

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) { return World::Get().StartRoutine(*this, std::move(routine)); }

void Component::StopRoutine(const RoutineHandle& handle) { World::Get().StopRoutine(handle); }

void Component::StopAllRoutines() { World::Get().StopRoutinesOf(*this); }

void Component::StopUpdates() { World::Get().StopUpdates(*this); }

void Component::RegisterMessage(std::string method, std::function<void(const std::any&)> receiver)
{
    // Assignment replaces an earlier receiver of the same name, so each method has at most one per
    // component.
    messages_[std::move(method)] = std::move(receiver);
}

std::string Component::TypeName() const
{
    std::string registered = ComponentRegistry::NameOf(*this);
    if (!registered.empty())
        return registered;
    int status = 0;
    // The result is malloc-allocated, or null on failure, when the mangled name is used instead.
    // It is copied into a string before being freed.
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : typeid(*this).name();
    std::free(demangled);
    return name;
}

} // namespace Brenso::Engine
