/*
 * Defines the functions that stand in for the C library's float maths, each passing its arguments
 * unchanged to Portable. C linkage gives C and C++ callers the same symbols.
 */
#include "platform/core/PortableMath.h"

extern "C" {
float racer_sinf(float x) { return Portable::Sin(x); }
float racer_cosf(float x) { return Portable::Cos(x); }
float racer_tanf(float x) { return Portable::Tan(x); }
float racer_asinf(float x) { return Portable::Asin(x); }
float racer_acosf(float x) { return Portable::Acos(x); }
float racer_atanf(float x) { return Portable::Atan(x); }
float racer_atan2f(float y, float x) { return Portable::Atan2(y, x); }
float racer_expf(float x) { return Portable::Exp(x); }
float racer_logf(float x) { return Portable::Log(x); }
float racer_powf(float x, float y) { return Portable::Pow(x, y); }
}
