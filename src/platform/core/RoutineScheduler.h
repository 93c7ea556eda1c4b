#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <memory>
#include <vector>

class Component;

enum class WaitKind { None, Frame, Seconds, Realtime, EndOfFrame, FixedUpdate, Until };

struct RoutineState {
    uint64_t id = 0;
    ObjectId owner;
    Routine root;
    coroutines::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    std::function<bool()> predicate;
    int64_t waitFrame = 0;
    bool finished = false;
    bool stopped = false;
};

// Owns every running routine and resumes each one at the point of the frame its wait names.
class RoutineScheduler {
public:
    RoutineHandle Start(Component& owner, Routine routine);
    void StopAll(ObjectId owner);
    void StopAll();

    // After Update: next-frame, game-time, real-time and condition waits.
    void ResumeFrameWaits();
    void ResumeEndOfFrame();
    void ResumeFixedUpdate();

    size_t runningCount() const;

private:
    void ResumeWhere(bool (*due)(const RoutineState&));
    void Sweep();

    std::vector<std::unique_ptr<RoutineState>> states_;
    uint64_t nextId_ = 1;
    int resumeDepth_ = 0;
};
