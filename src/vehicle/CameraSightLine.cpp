/*
 * Fades cars that block the line from the camera to the car it follows. Each LateUpdate builds a
 * box around every other car in that car's own space, brings the camera and the followed car into
 * the same space, and tests the segment between them. Show applies the result and keeps faded_ as
 * the record of which cars are see-through, so alpha is written only on a change. Disabling the
 * component makes those cars solid again.
 */
#include "vehicle/CameraSightLine.h"

#include "platform/camera/FollowCamera.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawnPoses.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/Car.h"

#include <algorithm>
#include <limits>

namespace {

// The box around every mesh of `car`, in the car's own space.
bool LocalBox(const SceneObject& car, glm::vec3& low, glm::vec3& high) {
    // Working in the car's space keeps the box tight however the car is turned; a world-aligned
    // box would grow around a car standing diagonally.
    const glm::mat4 toCar = glm::inverse(car.transform().localToWorldMatrix());
    // Starts inside out, so the first corner sets both limits.
    low = glm::vec3(std::numeric_limits<float>::max());
    high = -low;
    bool any = false;
    for (const MeshRenderer* renderer : car.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->mesh || !renderer->enabled()) continue;
        for (const glm::vec3& local : renderer->mesh->bounds().Corners(toCar * renderer->transform().localToWorldMatrix())) {
            low = glm::min(low, local);
            high = glm::max(high, local);
            any = true;
        }
    }
    // False means no enabled mesh was found and the box is still inside out, so the caller must
    // not use it.
    return any;
}

// Whether the segment from `a` to `b` passes through the box (slab test).
bool SegmentMeetsBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& low, const glm::vec3& high) {
    // The shared stretch of the segment, as fractions from a to b. Starting at 0 and 1 ignores
    // boxes behind the camera or beyond the followed car.
    float enter = 0.0f;
    float leave = 1.0f;
    const glm::vec3 d = b - a;
    for (int axis = 0; axis < 3; ++axis) {
        // Nearly parallel to this pair of faces: dividing would blow up, and the start point alone
        // tells whether the segment lies between them.
        if (std::abs(d[axis]) < 1e-6f) {
            if (a[axis] < low[axis] || a[axis] > high[axis]) return false;
            continue;
        }
        float t0 = (low[axis] - a[axis]) / d[axis];
        float t1 = (high[axis] - a[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        // Going from 0 to 10 on an axis where the box spans 4 to 6 leaves 0.4 to 0.6. A start
        // inside the box keeps enter at 0 and still counts as a hit, which fades a car right at
        // the camera.
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace

void CameraSightLine::LateUpdate() {
    const auto* follow = sceneObject().GetComponent<FollowCamera>();
    const Transform* followed = follow && follow->enabled() ? follow->target.get() : nullptr;
    const DrawnPoses poses = DrawnPoses::Now();
    const glm::vec3 eye = transform().position();
    for (Car* car : FindComponents<Car>()) {
        SceneObject& object = car->sceneObject();
        // With nothing to follow, every car goes back to solid; the followed car itself is never
        // faded.
        if (!followed || &object.transform() == followed) {
            Show(object, false);
            continue;
        }
        glm::vec3 low, high;
        if (!LocalBox(object, low, high)) continue;
        low -= glm::vec3(margin);
        high += glm::vec3(margin);
        // Where the car is drawn this frame, as the camera sees it.
        const glm::mat4 toCar = glm::inverse(poses.Matrix(object.transform()));
        const glm::vec3 from = glm::vec3(toCar * glm::vec4(eye, 1.0f));
        const glm::vec3 to = glm::vec3(toCar * glm::vec4(glm::vec3(poses.Position(*followed)), 1.0f));
        Show(object, SegmentMeetsBox(from, to, low, high));
    }
}

void CameraSightLine::OnDisable() {
    // Walks a copy, because Show erases from faded_ and would invalidate the loop. Cars already
    // destroyed are skipped here and dropped by the clear below.
    for (const Ref<SceneObject>& car : std::vector<Ref<SceneObject>>(faded_))
        if (car) Show(*car, false);
    faded_.clear();
}

void CameraSightLine::Show(SceneObject& car, bool faded) {
    const auto at = std::find_if(faded_.begin(), faded_.end(), [&car](const Ref<SceneObject>& r) { return r.get() == &car; });
    // The car is already in the wanted state. Past this point, at is a valid entry whenever faded
    // is false.
    if (faded == (at != faded_.end())) return;
    if (faded)
        faded_.emplace_back(&car);
    else
        faded_.erase(at);
    for (MeshRenderer* renderer : car.GetComponentsInChildren<MeshRenderer>()) renderer->SetAlpha(faded ? fadedAlpha : 1.0f);
}
