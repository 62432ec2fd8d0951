// A multicast event raised while its handlers add and remove handlers.
#include "platform/toolkit/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brenso::Toolkit {
namespace {

// Raises one event while its handlers remove themselves, remove earlier and later ones, add new
// ones or clear the list. A removal takes effect at once for handlers still to run, while an added
// handler waits for the next Invoke. Each handler logs its name and argument, so the order in ran
// shows who was called.
TEST(Event, HandlersChangingTheListWhileRaisedRunAsAddedBeforeTheCall)
{
    Event<int> event;
    std::vector<std::string> ran;
    int a = 0, b = 0, c = 0, d = 0;
    int late = 0;
    a = event.Add([&](int v) {
        ran.push_back("a" + std::to_string(v));
        event.Remove(a); // itself
    });
    b = event.Add([&](int v) {
        ran.push_back("b" + std::to_string(v));
        event.Remove(c); // one after it: not run this time
        if (late == 0)
            late = event.Add([&](int w) { ran.push_back("late" + std::to_string(w)); });
    });
    c = event.Add([&](int v) { ran.push_back("c" + std::to_string(v)); });
    d = event.Add([&](int v) {
        ran.push_back("d" + std::to_string(v));
        event.Remove(b); // one before it: already ran
    });

    event.Invoke(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "b1", "d1"})) << "the added one waits for the next call";
    ran.clear();
    // Only d and late are left by now. d removes b a second time, which must do no harm.
    event.Invoke(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"d2", "late2"}));

    ran.clear();
    event.Remove(d);
    event.Add([&](int v) {
        ran.push_back("clear" + std::to_string(v));
        event.Clear();
        // Added after Clear in the same call, so it survives the clearing but first runs in
        // Invoke(4).
        event.Add([&](int w) { ran.push_back("after" + std::to_string(w)); });
    });
    event.Invoke(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"late3", "clear3"}));
    ran.clear();
    event.Invoke(4);
    EXPECT_EQ(ran, (std::vector<std::string>{"after4"}));
}

} // namespace
} // namespace Brenso::Toolkit
