#include "platform/core/Find.h"
#include "platform/core/WorkerPool.h"
#include "support/Completes.h"
#include "support/LevelScene.h"

#include <gtest/gtest.h>

namespace {

// A level's road and walls have their search trees built on the shared pool, while the scene
// waits for them. With one worker, as few threads as a browser may give, the load still ends.
class LevelLoadOnOneWorker : public LevelScene {
protected:
    void SetUp() override {
        WorkerPool::SetSharedWorkers(1);
        LevelScene::SetUp();
    }
    void TearDown() override {
        LevelScene::TearDown();
        WorkerPool::SetSharedWorkers(WorkerPool::DefaultWorkers());
    }
};

TEST_F(LevelLoadOnOneWorker, TheLevelLoadsAndItsCarsStandOnTheRoad) {
    ASSERT_EQ(WorkerPool::Shared().workers(), 1u);
    ASSERT_TRUE(Completes([this] {
        LoadLevel(1, "racer-one-worker");
        RunFrames(60);
    })) << "the level load waited for the pool";
    const RaceManager* race = FindComponent<RaceManager>();
    ASSERT_TRUE(race);
    ASSERT_FALSE(race->cars.empty());
    for (const Ref<SceneObject>& car : race->cars)
        EXPECT_GT(car->transform().position().y, -1.0f) << car->name << " fell through a road without its tree";
}

}  // namespace
