#include "platform/render/Texture.h"

#include "platform/render/gl/GlTexture.h"

Texture::Texture(Image image) : image_(std::move(image)) {}

Texture::~Texture() = default;
