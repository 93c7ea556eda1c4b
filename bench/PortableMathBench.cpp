// Our portable float functions against the C library's, over the arguments a race feeds them.
#include "platform/core/PortableMath.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kArguments = 4096;

// Steps evenly from lo and stops one step short of hi: from -50 to 50 the step is 100 / 4096,
// about 0.0244, so the last value is about 49.976.
std::vector<float> Spread(float lo, float hi) {
    std::vector<float> xs;
    for (int i = 0; i < kArguments; ++i) xs.push_back(lo + (hi - lo) * static_cast<float>(i) / kArguments);
    return xs;
}

// F is a template argument, so each instantiation knows its function at compile time and needs no
// run-time pointer.
template <float (*F)(float)>
void Run(benchmark::State& state, const std::vector<float>& xs) {
    // One iteration is a whole pass over xs; without DoNotOptimize the compiler could drop calls
    // whose results go unused.
    for (auto _ : state)
        for (const float x : xs) benchmark::DoNotOptimize(F(x));
    state.SetItemsProcessed(state.iterations() * kArguments);
}

const std::vector<float> kAngles = Spread(-50.0f, 50.0f);
const std::vector<float> kUnit = Spread(-1.0f, 1.0f);
// Starts above zero because Log and Pow read it: log has no finite value at 0, and a negative base
// to the power 1.7 gives NaN.
const std::vector<float> kPositive = Spread(0.01f, 100.0f);

// std::sin is overloaded; a plain float(float) wrapper gives Run a single function to take as F.
float CSin(float x) { return std::sin(x); }
float CCos(float x) { return std::cos(x); }
float CTan(float x) { return std::tan(x); }
float CAsin(float x) { return std::asin(x); }
float CAcos(float x) { return std::acos(x); }
float CAtan(float x) { return std::atan(x); }
float CExp(float x) { return std::exp(x); }
float CLog(float x) { return std::log(x); }
// The second argument is fixed to fit F's one parameter; OurAtan2 must use the same value for a
// like-for-like pair.
float CAtan2(float x) { return std::atan2(x, 0.7f); }
float CPow(float x) { return std::pow(x, 1.7f); }
float OurAtan2(float x) { return Portable::Atan2(x, 0.7f); }
float OurPow(float x) { return Portable::Pow(x, 1.7f); }

}  // namespace

// Each pair side by side: the portable function first, then the C library's.
#define RACER_MATH_PAIR(name, ours, theirs, args)                                               \
    void BM_Portable##name(benchmark::State& s) { Run<ours>(s, args); }                         \
    void BM_CLibrary##name(benchmark::State& s) { Run<theirs>(s, args); }                       \
    BENCHMARK(BM_Portable##name);                                                               \
    BENCHMARK(BM_CLibrary##name);

RACER_MATH_PAIR(Sin, Portable::Sin, CSin, kAngles)
RACER_MATH_PAIR(Cos, Portable::Cos, CCos, kAngles)
RACER_MATH_PAIR(Tan, Portable::Tan, CTan, kAngles)
RACER_MATH_PAIR(Asin, Portable::Asin, CAsin, kUnit)
RACER_MATH_PAIR(Acos, Portable::Acos, CAcos, kUnit)
RACER_MATH_PAIR(Atan, Portable::Atan, CAtan, kAngles)
RACER_MATH_PAIR(Exp, Portable::Exp, CExp, kAngles)
RACER_MATH_PAIR(Log, Portable::Log, CLog, kPositive)
RACER_MATH_PAIR(Atan2, OurAtan2, CAtan2, kAngles)
RACER_MATH_PAIR(Pow, OurPow, CPow, kPositive)
