#pragma once

// The float functions the simulation needs, giving the same bits on every compiler, C library and
// optimisation level. They are built from IEEE basic operations and square roots only, which every
// build rounds the same way, so a race that uses them is the same race on every build.
// Results are within one unit in the last place; NaN, infinities and signed zeros follow C's rules.
namespace Portable {

float Sin(float x);
float Cos(float x);
float Tan(float x);
float Asin(float x);
float Acos(float x);
float Atan(float x);
float Atan2(float y, float x);
float Exp(float x);
float Log(float x);
float Pow(float x, float y);

}  // namespace Portable
