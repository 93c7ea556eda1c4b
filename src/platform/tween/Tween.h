#pragma once

#include "platform/core/Math.h"
#include "platform/tween/TweenArgs.h"

class SceneObject;

// The tweening calls game code makes, each on one object with a table of named options:
// "time" (seconds, default 1; an integer counts the same), "delay", "speed" (units per second,
// replaces "time"), "easetype" (name or number, default easeOutExpo), "looptype" (none, loop,
// pingPong), "onupdate"/"oncomplete" callbacks, only called while "onupdatetarget"/
// "oncompletetarget" (default: the object) exists.
//
// Tweens run after LateUpdate on game time and stop for good when their object is destroyed
// or deactivated. They set the transform even on a physics body; the game makes such bodies
// kinematic first. Each call returns false, with the fault logged, when nothing was started.
struct Tween {
    // "position" (Vector3 or Transform), "islocal", "looktarget" (Vector3 or Transform),
    // "looktime" (seconds to turn to face it; without it the object faces it throughout).
    static bool MoveTo(SceneObject& target, const TweenArgs& args);
    static bool MoveTo(SceneObject& target, const Vector3& position, float time);
    // "rotation" (Euler degrees, or a Transform's orientation), "islocal".
    static bool RotateTo(SceneObject& target, const TweenArgs& args);
    // "x", "y", "z" or "amount": whole turns about the object's own axes.
    static bool RotateBy(SceneObject& target, const TweenArgs& args);
    // "scale" (Vector3 or Transform): the local scale to reach.
    static bool ScaleTo(SceneObject& target, const TweenArgs& args);
    static bool ScaleTo(SceneObject& target, const Vector3& scale, float time);
    // "scale": the local scale to start from; the object grows or shrinks back to its own.
    static bool ScaleFrom(SceneObject& target, const TweenArgs& args);
    static bool ScaleFrom(SceneObject& target, const Vector3& scale, float time);
    // "amount" (or "x", "y", "z"): peak jolt in degrees about the object's own axes.
    static bool PunchRotation(SceneObject& target, const TweenArgs& args);
    static bool PunchRotation(SceneObject& target, const Vector3& degrees, float time);
    // "alpha": the opacity every IFadeable on the object (and its children) fades to.
    static bool FadeTo(SceneObject& target, const TweenArgs& args);
    static bool FadeTo(SceneObject& target, float alpha, float time);
    // "from", "to" (Vector2); "onupdate" receives the value each frame.
    static bool ValueTo(SceneObject& target, const TweenArgs& args);

    // Stops every tween on the object where it is.
    static void Stop(SceneObject& target);
    // Tweens on the object still running or waiting out their delay.
    static int Count(const SceneObject& target);
};
