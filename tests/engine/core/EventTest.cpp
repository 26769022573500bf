/*
 * Covers how an event keeps and calls its listeners: in the order they were added, with changes
 * made during a raise, and with listeners bound to an owner's lifetime. The listeners record their
 * calls, and the tests compare the records after each raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
namespace {

// "r1" for listener r called with 1. Appended piece by piece: g++ 12 warns wrongly about
// `"r" + std::to_string(value)` in release builds.
std::string Call(char listener, int value) {
    std::string call(1, listener);
    call += std::to_string(value);
    return call;
}

TEST(Event, ListenersRunInOrderAndDuplicatesRunTwice) {
    Event<int> event;
    std::vector<std::string> calls;
    auto record = [&](int value) { calls.push_back(Call('r', value)); };
    event.AddListener(record);
    // The same callable is added twice and gets an id for each addition, so removing `second`
    // leaves the first one: "r1" appears twice, "r2" once.
    ListenerId second = event.AddListener(record);
    event.AddListener([&](int value) { calls.push_back(Call('x', value)); });
    event.Invoke(1);
    event.RemoveListener(second);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"r1", "r1", "x1", "r2", "x2"}));
}

TEST(Event, RaiseWalksASnapshot) {
    Event<> event;
    std::vector<std::string> calls;
    // Captured by reference, because the id is known only after the listener below has been added.
    ListenerId removedDuringRaise = 0;
    event.AddListener([&] {
        calls.push_back("first");
        event.AddListener([&] { calls.push_back("added"); });
        event.RemoveListener(removedDuringRaise);
    });
    removedDuringRaise = event.AddListener([&] { calls.push_back("removed"); });
    event.Invoke();
    // A listener removed during a raise is not called any more, and one added during it waits for
    // the next raise.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    event.Invoke();
    // The second raise adds yet another listener, which again stays unheard until a later one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, ListenerTiedToAnOwnerIsDroppedWhenTheOwnerDies) {
    Event<> event;
    int calls = 0;
    auto owner = std::make_unique<LifetimeOwner>();
    event.AddListener(owner->Get(), [&] { ++calls; });
    event.Invoke();
    // Ends the lifetime while the owner object itself still exists, so it is the lifetime that
    // counts, not the pointer.
    owner->End();
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

}  // namespace
}  // namespace engine
