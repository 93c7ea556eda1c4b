#include "vehicle/FingerSteering.h"

#include "platform/input/InputState.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/RouteDriving.h"

#include <algorithm>
#include <cmath>

bool FingerSteering::Frame(const InputState& input, const std::function<bool(bool fromKeys)>& ignored,
                           RouteDriving& driver, Rigidbody* body, float dt) {
    const float k = std::clamp(sensetivty * dt, 0.0f, 1.0f);

    driver.targetOffset = targetOffset;
    const std::optional<Touch> keys = drivingKeys_.Read(input, xPosScreen);
    const bool noFinger = input.touches().empty();
    if (noFinger && !keys) {
        if (body) {
            const Vector3 velocity = body->velocity();
            body->SetVelocity(velocity + (Vector3::zero - velocity) * k);
        }
        driver.m_Driving = false;
        targetOffset += (0.0f - targetOffset) * k;
        return false;
    }

    // A real finger or the mouse comes first; the keys point at no button.
    const bool fromKeys = noFinger;
    const Touch touch = fromKeys ? *keys : input.touches().front();
    if (ignored(fromKeys)) return false;
    const bool beganOrMoved = touch.phase == TouchStage::Began || touch.phase == TouchStage::Moved;
    bool starts = false;
    if (beganOrMoved) {
        starts = !gameStarted;
        gameStarted = true;
    } else if (!gameStarted) {
        return false;
    }

    driver.delta = std::min(std::abs(deltaTouch), 1.0f);
    const float x = NormalisedX(touch.position.x);
    if (touch.phase == TouchStage::Began) {
        // Wherever the finger lands counts as straight ahead; the keys always land on the centre line.
        touchPosition = fromKeys ? 0.0f : x;
        driver.m_Driving = true;
    }
    if (beganOrMoved) deltaTouch = std::clamp(x - touchPosition, -1.0f, 1.0f);
    targetOffset += (deltaTouch * maxTurnOffset - targetOffset) * k;
    return starts;
}

float FingerSteering::NormalisedX(float pixels) const {
    // Dividing by a zero width would leave the aim NaN for the rest of the race.
    return xPosScreen > 0.0f ? 2.0f * pixels / xPosScreen - 1.0f : 0.0f;
}
