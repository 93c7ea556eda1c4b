#pragma once

// Something with an opacity a fade tween can drive: interface groups, images, texts and
// renderers' materials. Implemented by components; a fade finds them on its object.
class IFadeable {
public:
    virtual ~IFadeable() = default;
    virtual float alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};
