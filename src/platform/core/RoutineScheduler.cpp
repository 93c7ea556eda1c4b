/*
 * Keeps the started routines and resumes those whose wait is due. A pass checks the owner, then
 * the due test, then resumes the innermost frame, which arms a new wait or runs to the end.
 * Finishing and stopping only set flags; Sweep erases the entries, and with them the coroutine
 * frames, once no routine is executing.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace {
void RunUntilSuspended(RoutineState& s) {
    // Cleared before resuming, because the routine may arm its next wait during resume() and
    // clearing afterwards would erase it.
    s.kind = WaitKind::None;
    s.leaf.resume();
}

// An inactive owner counts as gone: the routine is stopped for good, not paused until
// reactivation.
bool OwnerAlive(const RoutineState& s) {
    auto* owner = static_cast<Component*>(ObjectRegistry::Resolve(s.owner));
    return owner && !owner->destroyPending() && owner->sceneObject().activeInHierarchy();
}
}  // namespace

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->owner = owner.instanceId();
    state->root = std::move(routine);
    // Must precede the first resume, since the first wait writes through this pointer.
    state->root.handle_.promise().state = state.get();
    state->leaf = state->root.handle_;
    // The state sits on the heap, so this reference survives the vector growing when the routine
    // starts others.
    RoutineState& s = *state;
    states_.push_back(std::move(state));
    // Like a direct call: the routine runs at once up to its first wait.
    ++resumeDepth_;
    RunUntilSuspended(s);
    --resumeDepth_;
    // The id is copied before Sweep, which frees the state if the routine ended without waiting.
    const RoutineHandle handle{s.id};
    Sweep();
    return handle;
}

void RoutineScheduler::StopAll(ObjectId owner) {
    // A routine that stops itself this way still runs on to its next wait and is not resumed after
    // that.
    for (auto& s : states_)
        if (s->owner == owner) s->stopped = true;
    Sweep();
}

void RoutineScheduler::StopAll() {
    for (auto& s : states_) s->stopped = true;
    Sweep();
}

void RoutineScheduler::ResumeWhere(bool (*due)(const RoutineState&)) {
    ++resumeDepth_;
    // Routines started while resuming wait for the next pass: iterate over the count at entry.
    const size_t count = states_.size();
    for (size_t i = 0; i < count && i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        if (s.finished || s.stopped) continue;
        if (!OwnerAlive(s)) {
            s.stopped = true;
            continue;
        }
        if (!due(s)) continue;
        RunUntilSuspended(s);
    }
    --resumeDepth_;
    Sweep();
}

void RoutineScheduler::ResumeFrameWaits() {
    ResumeWhere([](const RoutineState& s) {
        // A wait begun in frame 10 is first considered in frame 11, so a routine cannot pass two
        // such waits in one frame.
        if (s.waitFrame >= Time::frameCount) return false;
        switch (s.kind) {
            case WaitKind::Frame: return true;
            case WaitKind::Seconds: return Time::time >= s.until;
            case WaitKind::Realtime: return Time::realTime >= s.until;
            case WaitKind::Until: return s.predicate();
            default: return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere([](const RoutineState& s) { return s.kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::ResumeFixedUpdate() {
    ResumeWhere([](const RoutineState& s) { return s.kind == WaitKind::FixedUpdate; });
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(states_.begin(), states_.end(),
                                             [](const auto& s) { return !s->finished && !s->stopped; }));
}

void RoutineScheduler::Sweep() {
    // A frame cannot be destroyed while one of the routines is executing.
    if (resumeDepth_ > 0) return;
    // Reached only at depth zero: a Start inside a pass takes the depth from 1 to 2 and back to 1,
    // so its own Sweep returns early and the pass erases later.
    std::erase_if(states_, [](const auto& s) { return s->finished || s->stopped; });
}
