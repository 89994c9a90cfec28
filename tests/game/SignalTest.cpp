/*
 * Checks that a signal calls its listeners in subscription order, that a listener lasts as long as
 * its Subscription, and that changes made during an Emit leave that round sound.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/Signal.h"

namespace {

TEST(Signal, ListenersAreToldInTheOrderTheyCameUntilTheirSubscriptionGoes) {
    Signal<int> signal;
    std::vector<std::string> heard;
    Subscription first = signal.Subscribe([&](int v) { heard.push_back("a" + std::to_string(v)); });
    std::optional<Subscription> second =
        signal.Subscribe([&](int v) { heard.push_back("b" + std::to_string(v)); });
    signal.Emit(1);
    second.reset();  // its owner went
    signal.Emit(2);
    first.Reset();
    signal.Emit(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2"}));

    Subscription moved = signal.Subscribe([&](int v) { heard.push_back("c" + std::to_string(v)); });
    Subscription kept = std::move(moved);  // the listening goes with the subscription, not a copy
    // Overwriting the moved-from handle must not end the listening that kept now owns; otherwise
    // the last entry would still be "a2".
    moved = Subscription();
    signal.Emit(4);
    EXPECT_EQ(heard.back(), "c4");
}

TEST(Signal, AListenerThatLeavesOrComesWhileAnotherIsToldChangesOnlyLaterTelling) {
    Signal<> signal;
    std::vector<std::string> heard;
    // Both handles are declared before the listener that captures them by reference, and second is
    // filled in before the first Emit. The active check keeps the second Emit from subscribing
    // late again.
    Subscription late;
    Subscription second;
    Subscription first = signal.Subscribe([&] {
        heard.push_back("first");
        second.Reset();  // a panel closing the screen that would hear next
        if (!late.active()) late = signal.Subscribe([&] { heard.push_back("late"); });
    });
    second = signal.Subscribe([&] { heard.push_back("second"); });
    signal.Emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    signal.Emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "late"}));
}

}  // namespace
