#pragma once

// Forced into every file of the browser build, Bullet's own included: its float functions become
// the game's portable ones, so a race rounds as it does in the desktop build.
#ifdef __cplusplus
extern "C" {
#endif
float racer_sinf(float x);
float racer_cosf(float x);
float racer_tanf(float x);
float racer_asinf(float x);
float racer_acosf(float x);
float racer_atanf(float x);
float racer_atan2f(float y, float x);
float racer_expf(float x);
float racer_logf(float x);
float racer_powf(float x, float y);
#ifdef __cplusplus
}
#endif

#define sinf racer_sinf
#define cosf racer_cosf
#define tanf racer_tanf
#define asinf racer_asinf
#define acosf racer_acosf
#define atanf racer_atanf
#define atan2f racer_atan2f
#define expf racer_expf
#define logf racer_logf
#define powf racer_powf
