/*
 * Pins down what Event does when its list of listeners changes, both between two raises and in the
 * middle of one. Listeners write to counters and vectors local to the test, which are compared
 * after Invoke returns.
 */
#include "platform/core/Event.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <vector>

namespace {
// An empty component that serves as the owner a subscription is tied to.
struct Listener : Behaviour<Listener> {};
}  // namespace

using Events = EngineTest;

TEST_F(Events, ListenersRunInOrderAndDestroyedOwnersAreDropped) {
    Event event;
    std::vector<int> order;
    auto* gone = SceneObject::Create("gone")->AddComponent<Listener>();
    auto* kept = SceneObject::Create("kept")->AddComponent<Listener>();
    event.Subscribe([&] { order.push_back(1); });
    event.Subscribe(*gone, [&, gone] { order.push_back(gone->enabled() ? 2 : -2); });
    const auto token = event.Subscribe(*kept, [&] { order.push_back(3); });
    event.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    // One listener leaves with its owner and the other by its token while its owner lives on.
    DestroyNow(&gone->sceneObject());
    event.Unsubscribe(token);
    order.clear();
    event.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_EQ(event.listenerCount(), 1u);
}

TEST_F(Events, SubscribingDuringInvokeWaitsForTheNextOne) {
    Event event;
    int late = 0;
    // Each raise adds another inner listener. The second raise runs the first of them and adds one
    // more, so late is 1 and not 2.
    event.Subscribe([&] { event.Subscribe([&] { ++late; }); });
    event.Invoke();
    EXPECT_EQ(late, 0);
    event.Invoke();
    EXPECT_EQ(late, 1);
}

// Listeners that raise the event again, unsubscribe others or clear it while it runs.
TEST_F(Events, ListenersMayRaiseRemoveAndClearWhileItRuns) {
    Event event;
    std::vector<int> calls;
    // Captured by reference, because the token exists only after the first listener has been
    // subscribed.
    Event::Token second = 0;
    int depth = 0;
    event.Subscribe([&] {
        calls.push_back(1);
        // Two nested raises give three calls of this listener. The innermost removes the second
        // listener before any level has reached it.
        if (depth++ < 2) event.Invoke();
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&] { calls.push_back(2); });
    for (int i = 0; i < 50; ++i) event.Subscribe([&] { event.Subscribe([&] { calls.push_back(4); }); });
    event.Invoke();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 1), 3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 2), 0) << "removed by the first listener before its turn";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 4), 0) << "added while running: waits for the next raise";

    Event cleared;
    int after = 0;
    // Clearing also stops the listener that was still to come in the same raise.
    cleared.Subscribe([&] { cleared.Clear(); });
    cleared.Subscribe([&] { ++after; });
    cleared.Invoke();
    cleared.Invoke();
    EXPECT_EQ(after, 0);
    EXPECT_EQ(cleared.listenerCount(), 0u);
}
