/*
 * Tests the registry that holds one service per type. A service is either owned by the caller and
 * registered through Provide, whose returned registration removes it again, or owned by the
 * registry through Emplace. The tests follow both kinds through replacement, removal and the end
 * of the registry, with Witness writing down the moment it is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Clockwork {
    int ticks = 0;
};
struct Radio {
    std::string station;
};

// Writes its name into a shared journal when it dies, and can look at the registry while it does.
struct Witness {
    // The journal is held by reference and must outlive the witness. Without a registry the line
    // written at death says nothing about the clockwork.
    Witness(std::string name, std::vector<std::string>& journal, const Services* registry = nullptr)
        : name(std::move(name)), journal(journal), registry(registry) {}
    // Looks into the registry while the registry itself may be going down, which shows whether
    // older services can still be reached at that point.
    ~Witness() {
        std::string line = name + " dies";
        if (registry != nullptr)
            line += registry->Find<Clockwork>() != nullptr ? ", clockwork still there" : ", clockwork gone";
        journal.push_back(line);
    }
    std::string name;
    std::vector<std::string>& journal;
    const Services* registry;
};
// A type of its own and therefore a slot of its own, so that two witnesses can live in one
// registry.
struct OtherWitness : Witness {
    using Witness::Witness;
};

TEST(Services, LookupsFindTheRegisteredServiceOfEachTypeAndNothingElse) {
    Services services;
    Clockwork clockwork;
    EXPECT_EQ(services.Find<Clockwork>(), nullptr);
    ServiceRegistration registration = services.Provide(clockwork);
    EXPECT_EQ(services.Find<Clockwork>(), &clockwork);
    EXPECT_EQ(&services.Get<Clockwork>(), &clockwork);
    EXPECT_EQ(services.Find<Radio>(), nullptr) << "another type is another slot";
    try {
        services.Get<Radio>();
        FAIL() << "Get of a missing service must throw";
    } catch (const ServiceMissing& missing) {
        // The message must name the missing type in readable form, including its namespaces.
        EXPECT_NE(std::string(missing.what()).find("engine::(anonymous namespace)::Radio"), std::string::npos)
            << missing.what();
    }
}

TEST(Services, TwoWorldsNeverSeeEachOthersServices) {
    World first;
    World second;
    Clockwork firstClockwork;
    Clockwork secondClockwork;
    // The registrations are declared after the worlds and the services, so they end first and find
    // both still in place.
    ServiceRegistration a = first.GetServices().Provide(firstClockwork);
    EXPECT_EQ(second.GetServices().Find<Clockwork>(), nullptr);
    ServiceRegistration b = second.GetServices().Provide(secondClockwork);
    EXPECT_EQ(first.GetServices().Find<Clockwork>(), &firstClockwork);
    EXPECT_EQ(second.GetServices().Find<Clockwork>(), &secondClockwork);
    first.GetServices().Emplace<Radio>().station = "first";
    EXPECT_EQ(second.GetServices().Find<Radio>(), nullptr);
}

TEST(Services, ARegistrationRemovesItsServiceWhenItGoesButNotTheOneThatReplacedIt) {
    Services services;
    Clockwork older;
    Clockwork newer;
    // Held in an optional so that it can be ended in the middle of the test.
    std::optional<ServiceRegistration> olderRegistration = services.Provide(older);
    {
        ServiceRegistration scoped = services.Provide(newer);
        EXPECT_EQ(services.Find<Clockwork>(), &newer) << "the newest registration wins";
        // By now the slot belongs to `newer`, so ending the older registration must not clear it.
        olderRegistration.reset();
        EXPECT_EQ(services.Find<Clockwork>(), &newer) << "the replaced one's end leaves the newer alone";
    }
    // The scoped registration ended with the block and the older one before it, which leaves the
    // slot empty.
    EXPECT_EQ(services.Find<Clockwork>(), nullptr);

    ServiceRegistration moved = services.Provide(older);
    ServiceRegistration target = std::move(moved);
    // Moving hands the duty to remove over to `target`; releasing the source afterwards does
    // nothing.
    moved.Release();
    EXPECT_EQ(services.Find<Clockwork>(), &older) << "a moved-from registration holds nothing";
    target.Release();
    EXPECT_EQ(services.Find<Clockwork>(), nullptr);
    // Remove returns false when the given service is not registered.
    EXPECT_FALSE(services.Remove(older));
}

TEST(Services, ARegistrationThatOutlivesItsRegistryTouchesNoLaterOne) {
    Clockwork clockwork;
    std::optional<Services> storage;  // the second registry lives where the first one did
    storage.emplace();
    ServiceRegistration outliving = storage->Provide(clockwork);
    // The registry goes before its registration, and the next line builds a new one at the same
    // address.
    storage.reset();
    storage.emplace();
    ServiceRegistration current = storage->Provide(clockwork);
    // Address, type and service all match the new registry, so the old registration has to tell by
    // something else that its own registry is gone. Otherwise it would remove the entry of
    // `current`.
    outliving.Release();
    EXPECT_EQ(storage->Find<Clockwork>(), &clockwork);
}

TEST(Services, OwnedServicesDieWithTheRegistryNewestFirstSeeingTheOlderOnes) {
    std::vector<std::string> journal;
    {
        Services services;
        // Made first and so destroyed last, which lets both witnesses still find it.
        services.Emplace<Clockwork>();
        services.Emplace<Witness>("first", journal, &services);
        // A second plain Witness would replace and destroy the first one at this point, and the
        // journal would not be empty below.
        services.Emplace<OtherWitness>("second", journal, &services);
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"second dies, clockwork still there",
                                                 "first dies, clockwork still there"}));
}

TEST(Services, AnOwnedServiceDiesWhenReplacedOrRemoved) {
    std::vector<std::string> journal;
    Services services;
    Witness& first = services.Emplace<Witness>("first", journal);
    EXPECT_EQ(services.Find<Witness>(), &first);
    // Replacing destroys the old service during the call, so `first` must not be used from here
    // on.
    Witness& second = services.Emplace<Witness>("second", journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"first dies"}));
    EXPECT_EQ(services.Find<Witness>(), &second);
    // Removing an owned service destroys it as well and leaves `second` dangling.
    EXPECT_TRUE(services.Remove(second));
    EXPECT_EQ(journal, (std::vector<std::string>{"first dies", "second dies"}));
    EXPECT_EQ(services.Find<Witness>(), nullptr);

    Radio& radio = services.FindOrEmplace<Radio>();
    EXPECT_EQ(&services.FindOrEmplace<Radio>(), &radio) << "an existing service is found, not made";
}

}  // namespace
}  // namespace engine
