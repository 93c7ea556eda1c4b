/*
 * Exercises scene loading: what survives a change of scene, when injection happens, and when
 * startup hooks run. SetUp registers two scenes: 0 creates plain objects and keeps one across
 * loads, 1 creates a client along with the installer that binds its service. LoadSceneNow switches
 * scenes within the call, while LoadScene and LoadSceneAsync show their result only after
 * RunFrames, so the order of loads, frames and expectations matters.
 */
#include "platform/core/Installer.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/log/LogCapture.h"
#include "support/EngineTest.h"

namespace {
struct Service : Behaviour<Service> {};

struct Client : Behaviour<Client> {
    Ref<Service> service;
    // Sampled in Start, so it stays false if the service was injected too late as well as if it
    // was never bound.
    bool hadServiceAtStart = false;
    void Construct(Service* s) { service = s; }
    void Start() override { hadServiceAtStart = static_cast<bool>(service); }
};

struct CountingInstaller : Behaviour<CountingInstaller, Installer> {
    void InstallBindings(DependencyContainer& container) override {
        container.Bind<Service>(SceneObject::Create("service")->AddComponent<Service>());
    }
};
}  // namespace

class SceneLoad : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Get().RegisterScene(0, "First", [](Scene& s) {
            s.AddTag("Keeper");
            SceneObject* keeper = SceneObject::Create("keeper");
            keeper->SetTag("Keeper");
            // Only the parent is passed to KeepAcrossScenes; the child has to survive through it.
            keeper->CreateChild("keeperChild");
            KeepAcrossScenes(*keeper);
            SceneObject::Create("local");
        });
        Engine::Get().RegisterScene(1, "Second", [](Scene&) {
            SceneObject::Create("installer")->AddComponent<CountingInstaller>();
            SceneObject::Create("client")->AddComponent<Client>();
        });
    }
};

TEST_F(SceneLoad, ReplacesSceneAtEndOfFrameKeepingSurvivors) {
    Engine::Get().LoadSceneNow(0);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    // Held as a Ref because it is tested again after the load has destroyed the object, when a raw
    // pointer would dangle.
    Ref<SceneObject> local = SceneObject::Find("local");
    ASSERT_TRUE(local);

    SceneManager::LoadScene("Second");
    EXPECT_TRUE(SceneObject::Find("local")) << "nothing changes before the end of the frame";
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_FALSE(local);
    SceneObject* keeper = SceneObject::Find("keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->transform().childCount(), 1u);
    EXPECT_NE(SceneObject::Find("keeperChild"), nullptr);
}

TEST_F(SceneLoad, InjectionHappensBeforeStart) {
    Engine::Get().LoadSceneNow(1);
    RunFrames(1);
    auto* client = SceneObject::Find("client")->GetComponent<Client>();
    EXPECT_TRUE(client->hadServiceAtStart);
}

TEST_F(SceneLoad, AnUnboundServiceIsReportedUnlessTheSceneHasNoneOnPurpose) {
    Engine::Get().RegisterScene(2, "Unbound", [](Scene&) { SceneObject::Create("client")->AddComponent<Client>(); });
    Engine::Get().RegisterScene(3, "WithoutService", [](Scene& s) {
        s.container().BindNone<Service>();
        SceneObject::Create("client")->AddComponent<Client>();
    });
    // The client lacks its service in both scenes, so only the log tells them apart: 2 binds
    // nothing and is reported, 3 calls BindNone and stays quiet.
    for (const auto& [scene, reported] : {std::pair{2, true}, std::pair{3, false}}) {
        LogCapture log;
        Engine::Get().LoadSceneNow(scene);
        RunFrames(1);
        EXPECT_FALSE(SceneObject::Find("client")->GetComponent<Client>()->hadServiceAtStart);
        EXPECT_EQ(log.AnyLineContains("nothing bound for"), reported) << "scene " << scene;
    }
}

TEST_F(SceneLoad, AsyncLoadTakesAtLeastOneFrame) {
    struct Loader : Behaviour<Loader> {
        std::shared_ptr<SceneLoadProgress> op;
        void Update() override {
            // Update runs again on later frames; the guard keeps it to one load request.
            if (!op) op = SceneManager::LoadSceneAsync(1);
        }
    };
    Engine::Get().LoadSceneNow(0);
    auto* loader = SceneObject::Create("loader")->AddComponent<Loader>();
    RunFrames(1);
    ASSERT_TRUE(loader->op);
    // The load removes the loader along with scene 0, so this copy keeps the progress object alive
    // for the checks after the second frame.
    auto op = loader->op;
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    RunFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
}

TEST_F(SceneLoad, UnknownSceneIsRefused) {
    EXPECT_FALSE(SceneManager::LoadScene(42));
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
}

TEST_F(SceneLoad, StartupHookRunsOnceAfterFirstScene) {
    int runs = 0;
    bool sawScene = false;
    Engine::Get().AddStartupHook([&] {
        ++runs;
        sawScene = SceneObject::Find("local") != nullptr;
    });
    Engine::Get().LoadSceneNow(0);
    // A hook run again here would make runs 2 and, as scene 1 has no "local", reset sawScene to
    // false.
    SceneManager::LoadScene(1);
    RunFrames(2);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(sawScene);
}
