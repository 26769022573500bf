/*
 * Keeps a list of services, each found by an address that stands for its type. Put adds or
 * replaces an entry, Lookup reads it and Erase takes it out. A ServiceRegistration reaches the
 * registry through a weak pointer to a shared anchor, so releasing it after the registry has gone
 * does nothing.
 */
#include "engine/core/Services.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

// The registry can be neither copied nor moved, so this pointer stays right for as long as the
// anchor exists.
struct ServiceRegistration::Anchor {
    Services* registry;
};

namespace detail {

std::string ServiceTypeName(const char* mangledName) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangledName, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangledName;
    // The demangled text is a malloc buffer, already copied into `name`; free accepts the null
    // left by a failure.
    std::free(demangled);
    return name;
}

}  // namespace detail

ServiceRegistration::ServiceRegistration(ServiceRegistration&& other) noexcept
    : registry_(std::move(other.registry_)), key_(other.key_), service_(other.service_) {
    other.registry_.reset();
}

ServiceRegistration& ServiceRegistration::operator=(ServiceRegistration&& other) noexcept {
    if (this != &other) {
        Release();
        registry_ = std::move(other.registry_);
        key_ = other.key_;
        service_ = other.service_;
        other.registry_.reset();
    }
    return *this;
}

void ServiceRegistration::Release() {
    if (std::shared_ptr<Anchor> anchor = registry_.lock())
        anchor->registry->Erase(key_, service_);
    registry_.reset();
}

Services::Services()
    : anchor_(std::make_shared<ServiceRegistration::Anchor>(ServiceRegistration::Anchor{this})) {}

Services::~Services() {
    // Registrations released from here on find the registry gone; owned services still find the ones
    // registered before them while they are destroyed.
    anchor_.reset();
    while (!entries_.empty()) {
        // The entry leaves the list before its service is destroyed, so a lookup from that
        // destructor no longer finds it.
        std::shared_ptr<void> owned = std::move(entries_.back().owned);
        entries_.pop_back();
        owned.reset();
    }
}

void Services::Put(const void* key, void* service, std::shared_ptr<void> owned) {
    auto found =
        std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.key == key; });
    if (found == entries_.end()) {
        entries_.push_back({key, service, std::move(owned)});
        return;
    }
    // The replaced service may look up others while it is destroyed, so it goes after the swap.
    std::shared_ptr<void> replaced = std::move(found->owned);
    // With A and B registered, a new A takes over slot 0, so teardown still destroys B first.
    found->service = service;
    found->owned = std::move(owned);
}

const void* Services::Lookup(const void* key) const {
    for (const Entry& entry : entries_) {
        if (entry.key == key)
            return entry.service;
    }
    return nullptr;
}

bool Services::Erase(const void* key, const void* service) {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& e) { return e.key == key && e.service == service; });
    if (found == entries_.end())
        return false;
    // Held until the return, so the service is destroyed after its entry has gone.
    std::shared_ptr<void> owned = std::move(found->owned);
    entries_.erase(found);
    return true;
}

}  // namespace engine
