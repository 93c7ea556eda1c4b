// The C library's float functions that Bullet calls, answered by the game's portable ones. This file
// is linked into every program that runs races, and the dynamic linker binds Bullet's own calls
// (the damping, a body's turn over a step, the wheels' rotation) to these definitions before the C
// library's: a race then rounds the same whatever C library the machine has. The browser build,
// whose Bullet is compiled with the game, maps the same names at compile time (web/).
// sqrtf and fmodf are exact on every build and stay the C library's.
#include "platform/core/PortableMath.h"

extern "C" {
float sinf(float x) noexcept { return Portable::Sin(x); }
float cosf(float x) noexcept { return Portable::Cos(x); }
void sincosf(float x, float* sine, float* cosine) noexcept {
    *sine = Portable::Sin(x);
    *cosine = Portable::Cos(x);
}
float asinf(float x) noexcept { return Portable::Asin(x); }
float acosf(float x) noexcept { return Portable::Acos(x); }
float atan2f(float y, float x) noexcept { return Portable::Atan2(y, x); }
float powf(float x, float y) noexcept { return Portable::Pow(x, y); }
}
