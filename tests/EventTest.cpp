#include "platform/core/Event.h"
#include "support/EngineTest.h"

#include <vector>

namespace {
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

    DestroyImmediate(&gone->sceneObject());
    event.Unsubscribe(token);
    order.clear();
    event.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_EQ(event.listenerCount(), 1u);
}

TEST_F(Events, SubscribingDuringInvokeWaitsForTheNextOne) {
    Event event;
    int late = 0;
    event.Subscribe([&] { event.Subscribe([&] { ++late; }); });
    event.Invoke();
    EXPECT_EQ(late, 0);
    event.Invoke();
    EXPECT_EQ(late, 1);
}
