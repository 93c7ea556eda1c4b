#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
constexpr int kComponents = 10000;

struct Ticker : Behaviour<Ticker> {
    int ticks = 0;
    void Update() override { ++ticks; }
};

std::vector<Ticker*> MakeTickers() {
    Engine::Get().Reset();
    std::vector<Ticker*> tickers;
    for (int i = 0; i < kComponents; ++i) tickers.push_back(SceneObject::Create("t")->AddComponent<Ticker>());
    Engine::Get().Frame(1.0f / 60.0f);  // runs every Start
    return tickers;
}

// A whole engine frame: Update dispatch to 10,000 components plus the frame's fixed costs.
void BM_EngineUpdateDispatch(benchmark::State& state) {
    auto tickers = MakeTickers();
    for (auto _ : state) Engine::Get().Frame(1.0f / 60.0f);
    benchmark::DoNotOptimize(tickers.front()->ticks);
    state.SetItemsProcessed(state.iterations() * kComponents);
    Engine::Get().Reset();
}
BENCHMARK(BM_EngineUpdateDispatch)->Unit(benchmark::kMicrosecond);

// The floor: a plain loop of virtual calls over the same objects.
void BM_PlainVirtualLoop(benchmark::State& state) {
    auto tickers = MakeTickers();
    std::vector<Component*> components(tickers.begin(), tickers.end());
    for (auto _ : state)
        for (Component* c : components) c->Update();
    benchmark::DoNotOptimize(tickers.front()->ticks);
    state.SetItemsProcessed(state.iterations() * kComponents);
    Engine::Get().Reset();
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);
}  // namespace
