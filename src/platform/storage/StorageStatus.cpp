/*
 * Keeps the storage problems met so far in one shared state: a set that lets each distinct text be
 * logged once, and the first text for the notice.
 */
#include "platform/storage/StorageStatus.h"

#include "platform/log/Debug.h"

#include <set>

namespace {

struct State {
    std::string first;
    std::set<std::string> reported;
};

State& Current() {
    // Never destroyed: a save may run from another static's destructor at exit.
    static State& state = *new State;
    return state;
}

}  // namespace

void StorageStatus::Report(const std::string& problem) {
    State& state = Current();
    // insert reports false for a text already in the set, so a save that keeps failing the same
    // way logs one error.
    if (!state.reported.insert(problem).second) return;
    if (state.first.empty()) state.first = problem;
    Debug::LogError(problem);
}

bool StorageStatus::Failed() { return !Current().first.empty(); }

const std::string& StorageStatus::FirstProblem() { return Current().first; }

void StorageStatus::ResetForTests() { Current() = State{}; }
