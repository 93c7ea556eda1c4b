#include "track/Coin.h"

#include "sound/GameSounds.h"
#include "platform/core/PortableMath.h"

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "race/GameManager.h"
#include "tracking/CarCollition.h"

#include <cmath>

namespace {
constexpr float kPi = 3.1415927f;
}

float Coin::PullSpeed(float l) { return 18.0f * Portable::Tan((5.0f - l / 5.0f) * kPi * 0.5f); }

void Coin::Update() {
    GameManager* game = GameManager::inst.get();
    if (!game || !game->currentCar) return;
    const Vector3 car = game->currentCar->transform().position();
    Transform& self = transform();
    const float l = Vector3::Distance(self.position(), car);
    if (l < kPickRange) picked = true;
    if (picked) {
        const float step = PullSpeed(l) * Time::deltaTime;
        // MoveTowards lands on the car within one step and backs away for a negative one.
        self.SetPosition(Vector3::MoveTowards(self.position(), car, step));
    }
    // Measured after this frame's move: the car moves on each frame, so a coin judged by where it
    // started would chase a fast car without ever being counted.
    if (Vector3::Distance(self.position(), car) < kGrabRange) {
        GameSounds::CoinCounted();
        game->OnCoinGrab();
        Destroy(&sceneObject());
        return;
    }
    if (picked) return;
    if (!spun_ || !(self.rotation() == spunTo_)) {
        spin_ = self.eulerAngles();
        tiltX_ = Quaternion::TurnX(spin_.x);
        tiltZ_ = Quaternion::TurnZ(spin_.z);
        spun_ = true;
    }
    spin_.y += kSpinSpeed * Time::deltaTime;
    // fmod gives back any angle already in 0 ... 360 as it is.
    if (!(spin_.y >= 0.0f && spin_.y < 360.0f)) spin_.y = std::fmod(spin_.y, 360.0f);
    // Quaternion::Euler(spin_), with the tilts that stay put between frames kept.
    self.SetRotation(Quaternion::TurnY(spin_.y) * tiltX_ * tiltZ_);
    spunTo_ = self.rotation();
}
