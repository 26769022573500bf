#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Services;

namespace detail {

// One address per service type, so a lookup compares pointers and needs no run-time type information.
template <class T>
struct ServiceKey {
    static constexpr char id = 0;
};

template <class T>
constexpr const void* ServiceKeyOf() {
    return &ServiceKey<T>::id;
}

// The readable name of T for error messages.
std::string ServiceTypeName(const char* mangledName);

}  // namespace detail

// Asked for with Services::Get when nothing of that type is registered: a wiring mistake of whoever set up
// the world, named in the message.
class ServiceMissing : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Keeps a service that is owned elsewhere registered while it lives: destroying (or releasing) it removes
// the registration, unless the registry already went away or another service of the type replaced this
// one. Declare it as the owner's last member, so the registration goes before the service tears down.
class ServiceRegistration {
public:
    ServiceRegistration() = default;
    ~ServiceRegistration() { Release(); }
    ServiceRegistration(ServiceRegistration&& other) noexcept;
    ServiceRegistration& operator=(ServiceRegistration&& other) noexcept;
    ServiceRegistration(const ServiceRegistration&) = delete;
    ServiceRegistration& operator=(const ServiceRegistration&) = delete;

    // Removes the registration now; nothing happens the second time.
    void Release();

private:
    friend class Services;
    struct Anchor;
    ServiceRegistration(std::weak_ptr<Anchor> registry, const void* key, const void* service)
        : registry_(std::move(registry)), key_(key), service_(service) {}

    std::weak_ptr<Anchor> registry_;
    const void* key_ = nullptr;
    const void* service_ = nullptr;
};

// The services of one world, at most one per type: the clock, tweens and routines of its engine, physics,
// navigation, input, the interface, settings and the game's single instances. A lookup only ever sees
// this registry, so two worlds never reach each other's services. The registry knows no service type: a
// layer registers what it provides, and the layers above look it up by type.
//
// A service is either owned elsewhere (Provide: its owner keeps the returned registration) or owned by the
// registry (Emplace). Registering a type again replaces the earlier service, which an owned one does not
// survive. The registry destroys what it owns newest first, when it is destroyed itself.
class Services {
public:
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    template <class T>
    [[nodiscard]] ServiceRegistration Provide(T& service) {
        Put(detail::ServiceKeyOf<T>(), &service, nullptr);
        return ServiceRegistration(anchor_, detail::ServiceKeyOf<T>(), &service);
    }

    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        auto owned = std::make_shared<T>(std::forward<Args>(args)...);
        T& service = *owned;
        Put(detail::ServiceKeyOf<T>(), &service, std::move(owned));
        return service;
    }

    // nullptr when no service of type T is registered.
    template <class T>
    T* Find() const {
        return static_cast<T*>(const_cast<void*>(Lookup(detail::ServiceKeyOf<T>())));
    }

    // Throws ServiceMissing when no service of type T is registered.
    template <class T>
    T& Get() const {
        if (T* service = Find<T>())
            return *service;
        throw ServiceMissing("no service of type " + detail::ServiceTypeName(typeid(T).name()) +
                             " is registered in this world");
    }

    // Finds the service of type T, making it (owned) when there is none yet.
    template <class T>
    T& FindOrEmplace() {
        if (T* service = Find<T>())
            return *service;
        return Emplace<T>();
    }

    // Removes the service of type T when it is `service`; false when another one (or none) is registered.
    template <class T>
    bool Remove(const T& service) {
        return Erase(detail::ServiceKeyOf<T>(), &service);
    }

private:
    friend class ServiceRegistration;
    struct Entry {
        const void* key;
        void* service;
        std::shared_ptr<void> owned;  // empty for a service owned elsewhere
    };

    void Put(const void* key, void* service, std::shared_ptr<void> owned);
    const void* Lookup(const void* key) const;
    bool Erase(const void* key, const void* service);

    std::vector<Entry> entries_;  // in registration order
    // Lets registrations outlive the registry: they see the anchor expire.
    std::shared_ptr<ServiceRegistration::Anchor> anchor_;
};

}  // namespace engine
