#include <gtest/gtest.h>

#include <string>

#include "interactables/Callbacks.h"

namespace {

using Vantorel::RunnerGenerator::Callbacks;

// Modules subscribe and leave while a piece is calling them (a module whose piece breaks
// switches itself off): the call goes on safely, in order, without the ones that left.
TEST(InteractableCallbacks, SubscribersMayLeaveOrJoinDuringACall) {
    Callbacks<int> list;
    std::string heard;
    int second = 0;
    list.Add([&](int v) {
        heard += "a" + std::to_string(v);
        list.Remove(second);
        list.Add([&](int w) { heard += "c" + std::to_string(w); });
    });
    second = list.Add([&](int v) { heard += "b" + std::to_string(v); });
    list.Invoke(1);
    EXPECT_EQ(heard, "a1") << "b left before its turn; c joined after the call began";
    heard.clear();
    list.Invoke(2);
    EXPECT_EQ(heard, "a2c2") << "the c added during this call waits for the next";
}

}  // namespace
