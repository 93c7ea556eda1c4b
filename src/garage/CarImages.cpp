/*
 * Finds the picture for a car id and falls back to a drawn one, so a card has something to show
 * even for a bad id or a missing picture. Load checks the id before joining it to the resource
 * folder, and both failures end in Placeholder.
 */
#include "garage/CarImages.h"

#include "platform/log/Debug.h"
#include "platform/render/Image.h"
#include "platform/ui/Resources.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 144;
constexpr glm::u8vec4 kCard{150, 156, 166, 255};
constexpr glm::u8vec4 kShape{96, 101, 112, 255};

void FillRect(Image& image, int x0, int y0, int x1, int y1, glm::u8vec4 colour) {
    // The right and bottom edges are exclusive, and parts outside the image are clipped, so
    // callers may pass coordinates beyond it.
    for (int y = std::max(y0, 0); y < std::min(y1, image.height()); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, image.width()); ++x) image.Set(x, y, colour);
}

void FillDisc(Image& image, int cx, int cy, int radius, glm::u8vec4 colour) {
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) FillRect(image, x, y, x + 1, y + 1, colour);
}

Image DrawPlaceholder() {
    Image card(kWidth, kHeight, kCard);
    // Side view, nose to the right: the cabin narrows toward its roof.
    const int ground = 112;
    FillRect(card, 28, 70, 212, ground - 8, kShape);
    for (int y = 40; y < 70; ++y) {
        // Row 40 has an inset of 20 and runs from 92 to 150; row 69 has 0 and runs from 72 to 160.
        // The right side moves in half as far, which makes the front steeper than the back.
        const int inset = (70 - y) * 2 / 3;
        FillRect(card, 72 + inset, y, 160 - inset / 2, y + 1, kShape);
    }
    FillDisc(card, 70, ground - 8, 18, kShape);
    FillDisc(card, 170, ground - 8, 18, kShape);
    // Drawn after the wheels, in the card's own colour, so that each wheel becomes a ring.
    FillDisc(card, 70, ground - 8, 8, kCard);
    FillDisc(card, 170, ground - 8, 8, kCard);
    return card;
}

}  // namespace

bool CarImages::IsPlainName(const std::string& id) {
    // These names pass the separator check below but mean folders, so they are refused separately.
    if (id.empty() || id == "." || id == "..") return false;
    return std::none_of(id.begin(), id.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

Sprite CarImages::Load(const std::string& id) {
    if (!IsPlainName(id)) {
        Debug::LogError("car picture for id '" + id + "' refused: an id must be a plain name, without '/', '\\' or '..'");
        return Placeholder();
    }
    Sprite picture = Resources::LoadSprite(kFolder + id);
    return picture ? picture : Placeholder();
}

Sprite CarImages::Placeholder() {
    // Drawn on the first call and then shared by all later ones.
    static const Sprite placeholder = Sprite::Create(DrawPlaceholder(), "placeholder");
    return placeholder;
}
