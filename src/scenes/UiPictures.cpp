/*
 * Turns the layout numbers of UiPictureShapes into sprites. Each public method works out a size in
 * pixels and hands Cached a key and a lambda; when the lambda runs, it paints layers from back to
 * front with Painter::Fill and gives up the image through Finish, which must be the painter's last
 * call because it moves the image out. Shapes are distance functions, so they combine by
 * arithmetic: std::min joins two, std::max keeps their overlap, and subtracting a length swells
 * one and rounds its corners. EdgeGlow alone sets its pixels directly.
 */
#include "scenes/UiPictures.h"

#include "platform/render/Image.h"
#include "scenes/UiPictureShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace Shapes = UiPictureShapes;
using Shapes::kInk;
using Shapes::kWhite;

// Pixels are painted from signed distances: negative inside a shape, in pixels, so every edge
// gets one pixel of smoothing whatever the picture's size. The distances change by at most a
// pixel per pixel, so a block whose centre is far from the edge is wholly inside or outside and
// only the blocks along the edges are measured pixel by pixel.
class Painter {
public:
    // A size of zero or less becomes one pixel, so the image has at least one row and column.
    Painter(int width, int height) : image_(std::max(width, 1), std::max(height, 1)) {}

    float width() const { return static_cast<float>(image_.width()); }
    float height() const { return static_cast<float>(image_.height()); }

    // Paints one layer over what is already there, so the order of calls is the order of depth.
    // `distance` takes a point in pixels with y up and must not change by more than a pixel per
    // pixel, or the block test below would skip or flood blocks that hold an edge.
    template <class Distance>
    void Fill(Color color, Distance distance) {
        constexpr int kBlock = 8;
        // Half the block's diagonal, plus the pixel of smoothing.
        const float margin = static_cast<float>(kBlock) * 0.7072f + 1.0f;
        for (int by = 0; by < image_.height(); by += kBlock)
            for (int bx = 0; bx < image_.width(); bx += kBlock) {
                // Blocks at the right and bottom borders are cut short; they are smaller than a
                // full block, so the same margin still covers them.
                const int ex = std::min(bx + kBlock, image_.width()), ey = std::min(by + kBlock, image_.height());
                const float d = distance(Centre((bx + ex) * 0.5f, (by + ey) * 0.5f));
                // The margin is 8 * 0.7072 + 1, about 6.66 pixels: with the centre further out
                // than that, no pixel of the block can be touched.
                if (d > margin) continue;
                for (int y = by; y < ey; ++y)
                    for (int x = bx; x < ex; ++x) {
                        // Deep inside, the distance is not measured again. Along an edge, coverage
                        // falls from 1 at half a pixel inside to 0 at half a pixel outside: a
                        // distance of 0 gives 0.5 and one of -0.3 gives 0.8.
                        const float coverage =
                            d < -margin ? 1.0f : std::clamp(0.5f - distance(Centre(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
                        if (coverage > 0.0f) Blend(x, y, color, coverage);
                    }
            }
    }

    ::Image Finish() { return std::move(image_); }

private:
    // Painting coordinates have y up; the picture's rows run from the top.
    glm::vec2 Centre(float x, float rowFromTop) const { return {x, height() - rowFromTop}; }

    // Lays a colour over a pixel with straight alpha, the colour not multiplied by it. White at
    // coverage 0.5 over a fully transparent pixel gives sa = 0.5, da = 0 and a = 0.5, stored as
    // 255, 255, 255 with alpha 128, so smoothed edges don't darken. The channels are divided by
    // `a`, so the colour's alpha and the coverage must be above zero; Fill checks the coverage.
    void Blend(int x, int y, Color c, float coverage) {
        const glm::u8vec4 dst = image_.At(x, y);
        const float sa = c.a * coverage;
        // What still shows of the pixel underneath: its own alpha times the share the new colour
        // leaves open.
        const float da = static_cast<float>(dst.a) / 255.0f * (1.0f - sa);
        const float a = sa + da;
        auto channel = [&](float src, std::uint8_t under) {
            return static_cast<std::uint8_t>(
                std::lround((src * sa + static_cast<float>(under) / 255.0f * da) / a * 255.0f));
        };
        image_.Set(x, y,
                   {channel(c.r, dst.r), channel(c.g, dst.g), channel(c.b, dst.b),
                    static_cast<std::uint8_t>(std::lround(a * 255.0f))});
    }

    ::Image image_;
};

float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

// `radius` runs along the middle of the band: radius 10 with thickness 4 covers distances from 8
// to 12 from the centre.
float Ring(glm::vec2 p, glm::vec2 centre, float radius, float thickness) {
    return std::fabs(glm::length(p - centre) - radius) - thickness * 0.5f;
}

// A rounded box whose `half` is the full half-size, rounding included. The radius is held to the
// shorter half-side, so a large one gives round ends: half {10, 4} with radius 6 is drawn with
// radius 4.
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    radius = std::min({radius, half.x, half.y});
    // `q` is measured from the centre of the nearest corner's arc. Outside it the length of the
    // positive part counts; inside, the larger of the two negative components does.
    const glm::vec2 q = glm::abs(p - centre) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// The distance to the nearest point of the segment, less the radius. The ends must differ, because
// the projection is divided by the segment's squared length.
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

// Close enough to the true distance for shapes this size.
float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
    // Never changes faster than a pixel per pixel, as Fill needs, but grows more slowly along the
    // longer axis, so the edge is softer there: with radii 0.11 and 0.32 the smoothing at the tips
    // spans about three pixels.
    return (glm::length((p - centre) / radii) - 1.0f) * std::min(radii.x, radii.y);
}

// The exact distance to a closed outline, which may be concave and run either way round. It needs
// at least one point for the starting value, and neighbouring points must differ, because each
// edge is divided by its squared length.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        // Squared distances are compared, so a single square root at the end is enough.
        d = std::min(d, glm::dot(b, b));
        // Flips the sign for each edge crossed by a level ray from the point; an odd count means
        // inside. One end is tested with >= and the other with <, so a corner shared by two edges
        // isn't counted twice as the ray passes through it.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// Shapes end half a pixel inside their picture, so the edge's smoothing stays in it.
constexpr float kEdge = 0.5f;

glm::vec2 Middle(const Painter& p) { return {p.width() * 0.5f, p.height() * 0.5f}; }

// Darkens towards black and keeps the alpha, so a translucent colour stays as translucent.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// 0 keeps the colour and 1 gives white: a channel of 0.2 with 0.5 becomes 0.6. Alpha is kept.
Color Tint(Color c, float toWhite) {
    return {c.r + (1.0f - c.r) * toWhite, c.g + (1.0f - c.g) * toWhite, c.b + (1.0f - c.b) * toWhite, c.a};
}

// Rounds to whole pixels and never returns less than one, so even a tiny size gives a picture that
// can be painted.
int Pixels(float referencePixels) {
    return std::max(1, static_cast<int>(std::lround(referencePixels * UiPictures::kPixelsPerReferencePixel)));
}

// Square pictures are drawn in units of their side: (0, 0) bottom-left, (1, 1) top-right.
struct Square {
    Painter painter;
    float side;
    // Gives the painter the same number of pixels as `side`, which the conversions below rely on.
    explicit Square(int pixels) : painter(pixels, pixels), side(static_cast<float>(pixels)) {}
    // Shares to pixels: on a side of 200, At(0.5, 0.25) is (100, 50). At is for positions and Len
    // for lengths and radii.
    glm::vec2 At(float x, float y) const { return {x * side, y * side}; }
    glm::vec2 At(glm::vec2 p) const { return At(p.x, p.y); }
    float Len(float units) const { return units * side; }
    glm::vec2 Len(glm::vec2 units) const { return {Len(units.x), Len(units.y)}; }
    // Called before Fill rather than inside its distance function, which runs many times per layer
    // and would build the vector afresh each time.
    template <size_t N>
    std::vector<glm::vec2> Points(const std::array<glm::vec2, N>& points) const {
        std::vector<glm::vec2> out;
        for (const glm::vec2 p : points) out.push_back(At(p));
        return out;
    }
};

// The face is smaller than the rim and sits 0.03 higher, so the rim shows 0.08 of the side below
// (0.02 to 0.10) but only 0.02 above (0.96 to 0.98).
void DrawDisc(Square& s, Color color) {
    namespace At = Shapes::Disc;
    s.painter.Fill(Shade(color, At::kRimShade),
                   [&](glm::vec2 p) { return Circle(p, s.At(At::kRimCentre), s.Len(At::kRimRadius)); });
    s.painter.Fill(color, [&](glm::vec2 p) { return Circle(p, s.At(At::kFaceCentre), s.Len(At::kFaceRadius)); });
}

void DrawBolt(Square& s) {
    const std::vector<glm::vec2> bolt = s.Points(Shapes::Nitro::kBolt);
    s.painter.Fill(kWhite, [&](glm::vec2 p) { return Polygon(p, bolt); });
}

void DrawRocket(Square& s) {
    namespace At = Shapes::Rocket;
    // The fins come first so that the body covers their middle and leaves only the tips showing;
    // the window goes on last.
    const std::vector<glm::vec2> fins = s.Points(At::kFins);
    s.painter.Fill(Shade(kWhite, At::kFinShade), [&](glm::vec2 p) { return Polygon(p, fins); });
    s.painter.Fill(kWhite, [&](glm::vec2 p) { return Ellipse(p, s.At(At::kBodyCentre), s.Len(At::kBodyRadii)); });
    s.painter.Fill(kInk, [&](glm::vec2 p) { return Circle(p, s.At(At::kWindow), s.Len(At::kWindowRadius)); });
}

void DrawShield(Square& s) {
    namespace At = Shapes::Shield;
    const std::vector<glm::vec2> shield = s.Points(At::kOutline);
    s.painter.Fill(kWhite, [&](glm::vec2 p) { return Polygon(p, shield); });
    const std::vector<glm::vec2> half = s.Points(At::kShadedHalf);
    s.painter.Fill(Shade(kWhite, At::kShade), [&](glm::vec2 p) { return Polygon(p, half); });
}

void DrawAdvert(Square& s) {
    namespace At = Shapes::Advert;
    // The lip reaches down to 0.13 and the screen to 0.17, so a darker strip of 0.04 shows along
    // the bottom.
    s.painter.Fill(Shade(At::kScreen, At::kLipShade), [&](glm::vec2 p) {
        return Box(p, s.At(At::kLipCentre), s.Len(At::kLipHalf), s.Len(At::kCornerRadius));
    });
    s.painter.Fill(At::kScreen, [&](glm::vec2 p) {
        return Box(p, s.At(At::kScreenCentre), s.Len(At::kScreenHalf), s.Len(At::kCornerRadius));
    });
    const std::vector<glm::vec2> play = s.Points(At::kPlay);
    // Subtracting the rounding pushes the triangle's edge out by 0.02 of the side and rounds its
    // points.
    s.painter.Fill(kInk, [&](glm::vec2 p) { return Polygon(p, play) - s.Len(At::kPlayRounding); });
}

void DrawPointer(Square& s) {
    namespace At = Shapes::Pointer;
    // The halo is the only translucent layer. It reaches 0.46, past the ring's outer edge at 0.43,
    // and still shows between the ring and the dot.
    s.painter.Fill(At::kHalo, [&](glm::vec2 p) { return Circle(p, s.At(At::kCentre), s.Len(At::kHaloRadius)); });
    s.painter.Fill(kWhite, [&](glm::vec2 p) {
        return Ring(p, s.At(At::kCentre), s.Len(At::kRingRadius), s.Len(At::kRingThickness));
    });
    s.painter.Fill(kWhite, [&](glm::vec2 p) { return Circle(p, s.At(At::kCentre), s.Len(At::kDotRadius)); });
}

// Every race scene builds the same screen; each picture is painted once per run, and only when
// it is first drawn, so headless runs paint none. `paint` keeps copies of what it needs.
template <class Paint>
Sprite Cached(const std::string& key, int width, int height, const std::string& name, Paint paint) {
    // A static in a template exists once per instantiation, so each lambda type passed in has a
    // map of its own. A key therefore has to tell apart only the pictures of one calling method,
    // but must hold everything that varies there: on a hit the size, name and `paint` passed in
    // are ignored.
    static std::map<std::string, Sprite> cache;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, Sprite::Painted(width, height, std::move(paint), name)).first;
    return it->second;
}

// std::to_string writes six decimals, so 0.55 becomes "0.550000"; colours that differ only beyond
// that share a picture.
std::string Key(const char* kind, Color c, Vector2 size) {
    return std::string(kind) + " " + std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " +
           std::to_string(c.a) + " " + std::to_string(size.x) + "x" + std::to_string(size.y);
}

// Beyond the podium a finisher's rosette, in colours no cup has, so fourth or fifth never reads
// as silver.
Image Rosette(int side, Color ribbon) {
    namespace At = Shapes::Rosette;
    const Color dark = Shade(ribbon, At::kDarkShade);
    Square s(side);
    Painter& p = s.painter;
    // The tails go on first so that the disc hides the knot where they meet.
    for (float x : At::kTailsX)
        p.Fill(dark, [&](glm::vec2 q) {
            return Capsule(q, s.At(At::kKnot), s.At(x, At::kTailEndY), s.Len(At::kTailRadius));
        });
    p.Fill(dark, [&](glm::vec2 q) { return Circle(q, s.At(At::kCentre), s.Len(At::kEdgeRadius)); });
    p.Fill(ribbon, [&](glm::vec2 q) { return Circle(q, s.At(At::kCentre), s.Len(At::kFaceRadius)); });
    p.Fill(Tint(ribbon, At::kRingTint), [&](glm::vec2 q) {
        return Ring(q, s.At(At::kCentre), s.Len(At::kRingRadius), s.Len(At::kRingThickness));
    });
    return p.Finish();
}

}  // namespace

Sprite UiPictures::Trophy(int place) {
    namespace At = Shapes::Trophy;
    constexpr int kKinds = static_cast<int>(std::size(At::kMetals));
    // Out-of-range places take the nearest picture: 0 gives the gold cup, and 9 the last rosette.
    // Place 4 becomes index 3, the first one past the cups.
    const int index = std::clamp(place, 1, kKinds) - 1;
    const int side = Pixels(At::kSide);
    // The outer lambda copies its values because it may run later; the ones inside may capture by
    // reference because Fill uses them before it returns.
    return Cached("trophy " + std::to_string(index), side, side, "trophy_" + std::to_string(index + 1), [index, side] {
        if (index >= At::kCups) return Rosette(side, At::kMetals[index]);
        const Color metal = At::kMetals[index];
        const Color dark = Shade(metal, At::kDarkShade);
        Square s(side);
        Painter& p = s.painter;
        // The handles are full rings; the cup painted next covers their inner sides.
        for (float x : At::kHandlesX)
            p.Fill(dark, [&](glm::vec2 q) {
                return Ring(q, s.At(x, At::kHandleY), s.Len(At::kHandleRadius), s.Len(At::kHandleThickness));
            });
        p.Fill(metal, [&](glm::vec2 q) {
            // The overlap of the ellipse and everything below the rim's height: the ellipse is
            // centred on that height, so its lower half remains, from 0.48 to 0.88 of the side.
            return std::max(Ellipse(q, s.At(0.5f, At::kRimY), s.Len(At::kCupRadii)), q.y - s.Len(At::kRimY));
        });
        p.Fill(Tint(metal, At::kGleamTint), [&](glm::vec2 q) {
            return Capsule(q, s.At(At::kGleamTop), s.At(At::kGleamBottom), s.Len(At::kGleamRadius));
        });
        // The rim spans 0.85 to 0.91 and so covers the cup's flat cut at 0.88.
        p.Fill(dark, [&](glm::vec2 q) {
            return Box(q, s.At(0.5f, At::kRimY), s.Len(At::kRimHalf), s.Len(At::kCorner));
        });
        // The stem runs from 0.27 to 0.49, just into the cup's foot at 0.48 and down to the base's
        // top. The base ends at 0.17, where the plinth begins, so moving one part means moving its
        // neighbours.
        p.Fill(dark, [&](glm::vec2 q) { return Box(q, s.At(At::kStemCentre), s.Len(At::kStemHalf), 0.0f); });
        p.Fill(metal, [&](glm::vec2 q) {
            return Box(q, s.At(At::kBaseCentre), s.Len(At::kBaseHalf), s.Len(At::kCorner));
        });
        p.Fill(Shade(metal, At::kPlinthShade), [&](glm::vec2 q) {
            return Box(q, s.At(At::kPlinthCentre), s.Len(At::kPlinthHalf), s.Len(At::kCorner));
        });
        return p.Finish();
    });
}

Sprite UiPictures::CarSide(const std::string& name, Color paint) {
    namespace At = Shapes::CarSide;
    const int side = Pixels(At::kSide);
    // The name is in the key too, so two cars of the same paint get a sprite each, under their own
    // names. The size is left at its default because the side is fixed.
    return Cached(Key(name.c_str(), paint, {}), side, side, name, [paint, side] {
        Square s(side);
        Painter& p = s.painter;
        const std::vector<glm::vec2> cabin = s.Points(At::kCabin);
        p.Fill(Shade(paint, At::kCabinShade),
               [&](glm::vec2 q) { return Polygon(q, cabin) - s.Len(At::kCabinRounding); });
        const std::vector<glm::vec2> glass = s.Points(At::kGlass);
        p.Fill(At::kGlassColour, [&](glm::vec2 q) { return Polygon(q, glass); });
        // The body's top is at 0.52, so painting it after the cabin and the glass hides their
        // lower edges.
        p.Fill(paint, [&](glm::vec2 q) {
            return Box(q, s.At(At::kBodyCentre), s.Len(At::kBodyHalf), s.Len(At::kBodyCorner));
        });
        p.Fill(Tint(paint, At::kStripeTint), [&](glm::vec2 q) {
            return Box(q, s.At(At::kStripeCentre), s.Len(At::kStripeHalf), s.Len(At::kStripeCorner));
        });
        // Each wheel goes over the body, its hub after its tyre; the other way round the larger
        // tyre would cover the hub.
        for (float x : At::kWheelsX) {
            p.Fill(kInk, [&](glm::vec2 q) { return Circle(q, s.At(x, At::kWheelY), s.Len(At::kTyreRadius)); });
            p.Fill(At::kHubColour, [&](glm::vec2 q) { return Circle(q, s.At(x, At::kWheelY), s.Len(At::kHubRadius)); });
        }
        return p.Finish();
    });
}

Sprite UiPictures::Heart() {
    namespace At = Shapes::Heart;
    const int side = Pixels(At::kSide);
    return Cached("heart", side, side, "heart", [side] {
        Square s(side);
        const std::vector<glm::vec2> point = s.Points(At::kPoint);
        s.painter.Fill(At::kRed, [&](glm::vec2 q) {
            // The nearest of the three distances is the union, so lobes and point are filled as
            // one shape in a single pass.
            return std::min({Circle(q, s.At(At::kLobes[0]), s.Len(At::kLobeRadius)),
                             Circle(q, s.At(At::kLobes[1]), s.Len(At::kLobeRadius)), Polygon(q, point)});
        });
        s.painter.Fill(Tint(At::kRed, At::kGleamTint),
                       [&](glm::vec2 q) { return Circle(q, s.At(At::kGleam), s.Len(At::kGleamRadius)); });
        return s.painter.Finish();
    });
}

Sprite UiPictures::EdgeGlow() {
    constexpr int kSide = 64;
    return Cached("edge glow", kSide, kSide, "edge_glow", [] {
        ::Image glow(kSide, kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // The distance to the nearest border over 12.8 pixels, a fifth of the side. The
                // border row gets 0 and full alpha; 6 pixels in gives 0.47, so `a` is 0.53 and the
                // stored alpha 72; from 13 pixels in it is clear.
                const float edge = static_cast<float>(std::min({x, y, kSide - 1 - x, kSide - 1 - y})) / (kSide * 0.2f);
                const float a = std::clamp(1.0f - edge, 0.0f, 1.0f);
                // Squaring makes the glow fade quickly near the border and gently towards the
                // middle. The colour is the same even where alpha is 0.
                glow.Set(x, y, {230, 38, 51, static_cast<std::uint8_t>(std::lround(a * a * 255.0f))});
            }
        return glow;
    });
}

Sprite UiPictures::Coin() {
    namespace At = Shapes::Coin;
    const int side = Pixels(At::kSide);
    return Cached("coin", side, side, "coin", [side] {
        Square s(side);
        // Unlike Disc's, the rim and face share a centre, so the rim is equally wide all round,
        // from 0.40 to 0.48.
        s.painter.Fill(Shade(Shapes::kGold, At::kRimShade),
                       [&](glm::vec2 q) { return Circle(q, s.At(At::kCentre), s.Len(At::kRimRadius)); });
        s.painter.Fill(Shapes::kGold,
                       [&](glm::vec2 q) { return Circle(q, s.At(At::kCentre), s.Len(At::kFaceRadius)); });
        s.painter.Fill(Shade(Shapes::kGold, At::kRingShade), [&](glm::vec2 q) {
            return Ring(q, s.At(At::kCentre), s.Len(At::kRingRadius), s.Len(At::kRingThickness));
        });
        return s.painter.Finish();
    });
}

Sprite UiPictures::CoinStack() {
    namespace At = Shapes::CoinStack;
    const int side = Pixels(At::kSide);
    return Cached("coin stack", side, side, "coin_stack", [side] {
        Square s(side);
        // Three coins lying flat, one on another: each an edge with a face on top.
        for (float y : At::kCoinsY) {
            s.painter.Fill(Shade(Shapes::kGold, At::kEdgeShade),
                           [&](glm::vec2 q) { return Ellipse(q, s.At(0.5f, y), s.Len(At::kEdgeRadii)); });
            s.painter.Fill(Shapes::kGold, [&](glm::vec2 q) {
                return Ellipse(q, s.At(0.5f, y + At::kFaceRise), s.Len(At::kFaceRadii));
            });
        }
        // The mark lies on the top coin only: its centre, 0.68, is that coin's 0.62 plus the
        // face's rise of 0.06, and has to follow if either changes.
        s.painter.Fill(Shade(Shapes::kGold, At::kMarkShade), [&](glm::vec2 q) {
            return Ellipse(q, s.At(At::kMarkCentre), s.Len(At::kMarkRadii));
        });
        return s.painter.Finish();
    });
}

Sprite UiPictures::Dollar() {
    namespace At = Shapes::Dollar;
    const int width = Pixels(At::kSize.x), height = Pixels(At::kSize.y);
    return Cached("dollar", width, height, "dollar", [width, height] {
        Painter p(width, height);
        const glm::vec2 centre = Middle(p);
        const glm::vec2 half = centre - kEdge;
        // The border, corners and mark are in picture pixels and don't pass through Pixels, so
        // they keep their width if the scale changes; the seal follows the note's height.
        p.Fill(Shade(At::kGreen, At::kBorderShade),
               [&](glm::vec2 q) { return Box(q, centre, half, At::kBorderCorner); });
        // Three pixels smaller on every side than the layer below, which leaves that layer showing
        // as the border.
        p.Fill(At::kGreen, [&](glm::vec2 q) { return Box(q, centre, half - At::kBorder, At::kFaceCorner); });
        p.Fill(Tint(At::kGreen, At::kSealTint),
               [&](glm::vec2 q) { return Circle(q, centre, p.height() * At::kSealRadius); });
        const glm::vec2 mark{0.0f, At::kMarkHalfLength};
        p.Fill(Shade(At::kGreen, At::kMarkShade),
               [&](glm::vec2 q) { return Capsule(q, centre - mark, centre + mark, At::kMarkRadius); });
        return p.Finish();
    });
}

Sprite UiPictures::IconPicture(Icon icon) {
    // Indexed by the icon's numeric value, so the names must stay in the order of Icon and a new
    // icon needs an entry here as well as a case below.
    static constexpr const char* kNames[] = {"nitro", "rocket", "shield", "advert", "pointer"};
    const int side = Pixels(Shapes::kIconSide);
    return Cached("icon " + std::to_string(static_cast<int>(icon)), side, side, kNames[static_cast<int>(icon)],
                  [icon, side] {
                      Square s(side);
                      switch (icon) {
                          case Icon::Nitro:
                              DrawDisc(s, Shapes::Nitro::kDisc);
                              DrawBolt(s);
                              break;
                          case Icon::Rocket:
                              DrawDisc(s, Shapes::Rocket::kDisc);
                              DrawRocket(s);
                              break;
                          case Icon::Shield:
                              DrawDisc(s, Shapes::Shield::kDisc);
                              DrawShield(s);
                              break;
                          // These two are drawn without a disc behind them.
                          case Icon::Advert: DrawAdvert(s); break;
                          case Icon::Pointer: DrawPointer(s); break;
                      }
                      return s.painter.Finish();
                  });
}

Sprite UiPictures::ButtonBackground(Color color, Vector2 size) {
    const int width = Pixels(size.x), height = Pixels(size.y);
    namespace At = Shapes::Button;
    return Cached(Key("button", color, size), width, height, "button", [color, width, height] {
        Painter p(width, height);
        // A plate taller than it is wide (a dialog's) is rounded by its width, not into a pill.
        const float side = std::min(p.width(), p.height());
        // A share of the shorter side, but at least 2 pixels; the minimum takes over below a side
        // of 25.
        const float lip = std::max(At::kSmallestLip, side * At::kLip);
        // Two plates of equal size share the height, one `lip` apart. At 200 by 80 pixels the lip
        // is 6.4 and half.y is 36.3: the dark plate covers 0.5 to 73.1 and the coloured one 6.9 to
        // 79.5, so the dark one shows only along the bottom.
        const glm::vec2 half{p.width() * 0.5f - kEdge, (p.height() - lip) * 0.5f - kEdge};
        const float radius = side * At::kCorner;
        p.Fill(Shade(color, At::kLipShade), [&](glm::vec2 q) {
            return Box(q, {p.width() * 0.5f, half.y + kEdge}, half, radius);
        });
        p.Fill(color, [&](glm::vec2 q) { return Box(q, {p.width() * 0.5f, half.y + lip + kEdge}, half, radius); });
        return p.Finish();
    });
}

Sprite UiPictures::Panel(Vector2 size) {
    const int width = Pixels(size.x), height = Pixels(size.y);
    return Cached(Key("panel", {}, size), width, height, "panel", [width, height] {
        Painter p(width, height);
        const glm::vec2 centre = Middle(p);
        p.Fill(Shapes::Panel::kColour,
               [&](glm::vec2 q) {
                   // The corners follow the shorter side, so wide and tall panels are rounded
                   // alike.
                   return Box(q, centre, centre - kEdge, std::min(p.width(), p.height()) * Shapes::Panel::kCorner);
               });
        return p.Finish();
    });
}

Sprite UiPictures::ProgressBarFrame(Vector2 size) {
    const int width = Pixels(size.x), height = Pixels(size.y);
    namespace At = Shapes::ProgressBar;
    return Cached(Key("frame", {}, size), width, height, "progress_frame", [width, height] {
        Painter p(width, height);
        const glm::vec2 centre = Middle(p);
        const float radius = p.height() * 0.5f;
        p.Fill(kWhite, [&](glm::vec2 q) { return Box(q, centre, centre - kEdge, radius); });
        // The inside is inset by 3 pixels where the frame is inset by 0.5, and its radius is
        // smaller by the same 2.5, so the white band is as wide round the ends as along the sides.
        p.Fill(At::kInside,
               [&](glm::vec2 q) { return Box(q, centre, centre - At::kFrame, radius - At::kInsideRounding); });
        return p.Finish();
    });
}

Sprite UiPictures::ProgressBarFill(Vector2 size) {
    const int width = Pixels(size.x), height = Pixels(size.y);
    return Cached(Key("fill", {}, size), width, height, "progress_fill", [width, height] {
        Painter p(width, height);
        const glm::vec2 centre = Middle(p);
        // Always the whole bar, with rounded ends when it is wider than tall; how much of it is
        // shown isn't decided here.
        p.Fill(Shapes::ProgressBar::kFill,
               [&](glm::vec2 q) { return Box(q, centre, centre - kEdge, p.height() * 0.5f); });
        return p.Finish();
    });
}

Sprite UiPictures::Disc(Color color, float diameter) {
    const int side = Pixels(diameter);
    // The diameter is in reference pixels and stands for both sides in the key.
    return Cached(Key("disc", color, {diameter, diameter}), side, side, "disc", [color, side] {
        Square s(side);
        DrawDisc(s, color);
        return s.painter.Finish();
    });
}

Sprite UiPictures::Lock() {
    namespace At = Shapes::Lock;
    const int side = Pixels(At::kSide);
    return Cached("lock", side, side, "lock", [side] {
        Square s(side);
        // The shackle: a ring cut off below the body's top edge.
        s.painter.Fill(At::kSteel, [&](glm::vec2 q) {
            // The overlap of the ring and everything above 0.5 of the side. The body painted next
            // reaches up to 0.52, so it hides the cut ends.
            return std::max(Ring(q, s.At(At::kShackleCentre), s.Len(At::kShackleRadius), s.Len(At::kShackleThickness)),
                            s.At(0.5f, At::kShackleCutY).y - q.y);
        });
        s.painter.Fill(At::kSteel, [&](glm::vec2 q) {
            return Box(q, s.At(At::kBodyCentre), s.Len(At::kBodyHalf), s.Len(At::kBodyCorner));
        });
        s.painter.Fill(Shade(At::kSteel, At::kKeyholeShade),
                       [&](glm::vec2 q) { return Circle(q, s.At(At::kKeyhole), s.Len(At::kKeyholeRadius)); });
        return s.painter.Finish();
    });
}
