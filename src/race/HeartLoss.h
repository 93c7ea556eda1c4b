#pragma once

// The player's hearts on a level that counts them. A counted bump takes one heart and an
// instant-fail volume every heart left; with none left the race is lost, and a lost race
// takes nothing more, so the count never goes below none. After a lost heart a short grace
// follows in which bumps cost nothing: a car thrown from one obstacle into the next, or
// caught by two colliders of one at once, loses one heart for the one clash.
class HeartLoss {
public:
    enum class Outcome { Nothing, HeartLost, RaceLost };

    // Real seconds, whatever the time scale, like the repeat window of one obstacle.
    static constexpr double kGrace = 1.5;

    // `hearts` is the count left, updated in place; `now` the real time in seconds.
    Outcome Bump(int& hearts, double now);
    Outcome InstantFail(int& hearts);

    bool raceLost() const { return raceLost_; }

private:
    Outcome Take(int& hearts, int taken);

    bool graceStarted_ = false;
    double graceUntil_ = 0.0;
    bool raceLost_ = false;
};
