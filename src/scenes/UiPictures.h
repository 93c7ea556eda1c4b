#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"

#include <string>

// The race screen's pictures, drawn in code so the game ships no image files for them.
// Sizes are in the interface's reference pixels; pictures are drawn at half that density,
// which the canvas scales to the screen.
struct UiPictures {
    enum class Icon { Nitro, Rocket, Shield, Advert, Pointer };

    // Places 1 to 5; 5 stands for fifth and worse. Gold, silver and bronze cups, then a green
    // and a purple rosette.
    static Sprite Trophy(int place);
    static Sprite Heart();
    // The heart's red along the four edges, fading to nothing a fifth of the way in; drawn
    // stretched over the whole screen.
    static Sprite EdgeGlow();
    // One coin: the coins picked up on this level.
    static Sprite Coin();
    // A stack of coins: the coin wallet the shop spends.
    static Sprite CoinStack();
    static Sprite Dollar();
    static Sprite Lock();
    static Sprite IconPicture(Icon icon);
    // A car seen from the side in its paint, named `name` (the unique-car offer finds its
    // picture by the car's id).
    static Sprite CarSide(const std::string& name, Color paint);
    // A rounded box with a darker lower lip, drawn at the size it is shown.
    static Sprite ButtonBackground(Color color, Vector2 size);
    // A rounded, translucent dark box for labels and panels.
    static Sprite Panel(Vector2 size);
    static Sprite ProgressBarFrame(Vector2 size);
    static Sprite ProgressBarFill(Vector2 size);
    // A round backing for power-up buttons and count badges.
    static Sprite Disc(Color color, float diameter);

    static constexpr float kPixelsPerReferencePixel = 0.5f;
};
