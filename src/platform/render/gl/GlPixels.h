#pragma once

#include "platform/render/Image.h"

#include "platform/render/gl/GlApi.h"

// Reads the bound framebuffer's colour into an image, flipping GL's bottom-up rows.
Image ReadFramebufferPixels(GLuint framebuffer, int width, int height);
