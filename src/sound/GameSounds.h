#pragma once

#include "platform/audio/SoundShape.h"
#include "platform/core/Math.h"

struct MusicLoop;

// Every sound of the game, made by the synthesiser from the shapes below: no recorded sound.
namespace GameSounds {

enum class ImpactKind { Car, Wall, Trap, Obstacle };

// The first coin chime of a run; the run climbs from it.
inline constexpr float kCoinChimeHz = 880.0f;

// Held sounds, steered each frame by their owners.
SoundShape Engine();
SoundShape Squeal();
SoundShape NitroRoar();
SoundShape ShieldHum();

// One-shots. Placed ones are heard from where they happen.
void CoinCounted();
// 3, 2, 1, then a higher GO.
void CountdownBeep(bool go);
// `strength` 0 ... 1, from the collision's impulse.
void Impact(ImpactKind kind, float strength, const Vector3& at);
void NitroWhoosh();
void RocketLaunch(const Vector3& at);
void Explosion(const Vector3& at);
void Click();
void MoneyTick();
// Brighter the better the place; 1 is first.
void FinishSting(int place);
void LevelFailedSting();

// The light loop of the menus and the garage.
const MusicLoop& MenuLoop();
void PlayMenuMusic();
void StopMusic();

SoundControl At(const Vector3& at, float gain = 1.0f);

}  // namespace GameSounds
