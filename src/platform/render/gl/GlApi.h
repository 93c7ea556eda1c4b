#pragma once

// The GL the renderer draws with: OpenGL 3.3 core on the desktop, through libepoxy, and its
// subset OpenGL ES 3.0 (WebGL 2) in the browser. Shader sources leave out their first line,
// which kShaderPrologue gives.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

inline constexpr const char* kShaderPrologue = "#version 300 es\nprecision highp float;\n";
inline constexpr bool kGlEs = true;
#else
#include <epoxy/gl.h>

inline constexpr const char* kShaderPrologue = "#version 330 core\n";
inline constexpr bool kGlEs = false;
#endif
