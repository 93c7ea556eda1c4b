#include "scenes/UiPictures.h"

#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Pixels are painted from signed distances: negative inside a shape, in pixels, so every edge
// gets one pixel of smoothing whatever the picture's size. The distances change by at most a
// pixel per pixel, so a block whose centre is far from the edge is wholly inside or outside and
// only the blocks along the edges are measured pixel by pixel.
class Painter {
public:
    Painter(int width, int height) : image_(std::max(width, 1), std::max(height, 1)) {}

    float width() const { return static_cast<float>(image_.width()); }
    float height() const { return static_cast<float>(image_.height()); }

    template <class Distance>
    void Fill(Color color, Distance distance) {
        constexpr int kBlock = 8;
        // Half the block's diagonal, plus the pixel of smoothing.
        const float margin = static_cast<float>(kBlock) * 0.7072f + 1.0f;
        for (int by = 0; by < image_.height(); by += kBlock)
            for (int bx = 0; bx < image_.width(); bx += kBlock) {
                const int ex = std::min(bx + kBlock, image_.width()), ey = std::min(by + kBlock, image_.height());
                const float d = distance(Centre((bx + ex) * 0.5f, (by + ey) * 0.5f));
                if (d > margin) continue;
                for (int y = by; y < ey; ++y)
                    for (int x = bx; x < ex; ++x) {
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

    void Blend(int x, int y, Color c, float coverage) {
        const glm::u8vec4 dst = image_.At(x, y);
        const float sa = c.a * coverage;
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

float Ring(glm::vec2 p, glm::vec2 centre, float radius, float thickness) {
    return std::fabs(glm::length(p - centre) - radius) - thickness * 0.5f;
}

float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    radius = std::min({radius, half.x, half.y});
    const glm::vec2 q = glm::abs(p - centre) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

// Close enough to the true distance for shapes this size.
float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
    return (glm::length((p - centre) / radii) - 1.0f) * std::min(radii.x, radii.y);
}

float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Tint(Color c, float toWhite) {
    return {c.r + (1.0f - c.r) * toWhite, c.g + (1.0f - c.g) * toWhite, c.b + (1.0f - c.b) * toWhite, c.a};
}

int Pixels(float referencePixels) {
    return std::max(1, static_cast<int>(std::lround(referencePixels * UiPictures::kPixelsPerReferencePixel)));
}

// Square pictures are drawn in units of their side: (0, 0) bottom-left, (1, 1) top-right.
struct Square {
    Painter painter;
    float side;
    explicit Square(int pixels) : painter(pixels, pixels), side(static_cast<float>(pixels)) {}
    glm::vec2 At(float x, float y) const { return {x * side, y * side}; }
    float Len(float units) const { return units * side; }
};

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kInk{0.1f, 0.1f, 0.14f, 1.0f};

void DrawDisc(Square& s, Color color) {
    s.painter.Fill(Shade(color, 0.7f), [&](glm::vec2 p) { return Circle(p, s.At(0.5f, 0.5f), s.Len(0.48f)); });
    s.painter.Fill(color, [&](glm::vec2 p) { return Circle(p, s.At(0.5f, 0.53f), s.Len(0.43f)); });
}

void DrawBolt(Square& s) {
    const std::vector<glm::vec2> bolt{s.At(0.56f, 0.86f), s.At(0.30f, 0.47f), s.At(0.47f, 0.47f),
                                      s.At(0.40f, 0.16f), s.At(0.70f, 0.58f), s.At(0.53f, 0.58f)};
    s.painter.Fill(kWhite, [&](glm::vec2 p) { return Polygon(p, bolt); });
}

void DrawRocket(Square& s) {
    const std::vector<glm::vec2> fins{s.At(0.30f, 0.22f), s.At(0.70f, 0.22f), s.At(0.62f, 0.42f), s.At(0.38f, 0.42f)};
    s.painter.Fill(Shade(kWhite, 0.8f), [&](glm::vec2 p) { return Polygon(p, fins); });
    s.painter.Fill(kWhite, [&](glm::vec2 p) { return Ellipse(p, s.At(0.5f, 0.52f), {s.Len(0.11f), s.Len(0.32f)}); });
    s.painter.Fill(kInk, [&](glm::vec2 p) { return Circle(p, s.At(0.5f, 0.6f), s.Len(0.045f)); });
}

void DrawShield(Square& s) {
    const std::vector<glm::vec2> shield{s.At(0.5f, 0.84f), s.At(0.76f, 0.74f), s.At(0.72f, 0.42f),
                                        s.At(0.5f, 0.16f), s.At(0.28f, 0.42f), s.At(0.24f, 0.74f)};
    s.painter.Fill(kWhite, [&](glm::vec2 p) { return Polygon(p, shield); });
    const std::vector<glm::vec2> half{s.At(0.5f, 0.76f), s.At(0.68f, 0.69f), s.At(0.65f, 0.45f), s.At(0.5f, 0.26f)};
    s.painter.Fill(Shade(kWhite, 0.8f), [&](glm::vec2 p) { return Polygon(p, half); });
}

void DrawAdvert(Square& s) {
    const Color yellow{1.0f, 0.8f, 0.1f, 1.0f};
    s.painter.Fill(Shade(yellow, 0.7f), [&](glm::vec2 p) {
        return Box(p, s.At(0.5f, 0.47f), {s.Len(0.46f), s.Len(0.34f)}, s.Len(0.1f));
    });
    s.painter.Fill(yellow, [&](glm::vec2 p) {
        return Box(p, s.At(0.5f, 0.5f), {s.Len(0.46f), s.Len(0.33f)}, s.Len(0.1f));
    });
    const std::vector<glm::vec2> play{s.At(0.4f, 0.3f), s.At(0.7f, 0.5f), s.At(0.4f, 0.7f)};
    s.painter.Fill(kInk, [&](glm::vec2 p) { return Polygon(p, play) - s.Len(0.02f); });
}

void DrawPointer(Square& s) {
    s.painter.Fill({1.0f, 1.0f, 1.0f, 0.35f}, [&](glm::vec2 p) { return Circle(p, s.At(0.5f, 0.5f), s.Len(0.46f)); });
    s.painter.Fill(kWhite, [&](glm::vec2 p) { return Ring(p, s.At(0.5f, 0.5f), s.Len(0.4f), s.Len(0.06f)); });
    s.painter.Fill(kWhite, [&](glm::vec2 p) { return Circle(p, s.At(0.5f, 0.5f), s.Len(0.22f)); });
}

// Every race scene builds the same screen; each picture is painted once per run, and only when
// it is first drawn, so headless runs paint none. `paint` keeps copies of what it needs.
template <class Paint>
Sprite Cached(const std::string& key, int width, int height, const std::string& name, Paint paint) {
    static std::map<std::string, Sprite> cache;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, Sprite::Painted(width, height, std::move(paint), name)).first;
    return it->second;
}

std::string Key(const char* kind, Color c, Vector2 size) {
    return std::string(kind) + " " + std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " +
           std::to_string(c.a) + " " + std::to_string(size.x) + "x" + std::to_string(size.y);
}

// Beyond the podium a finisher's rosette, in colours no cup has, so fourth or fifth never reads
// as silver.
Image Rosette(int side, Color ribbon) {
    const Color dark = Shade(ribbon, 0.6f);
    Square s(side);
    Painter& p = s.painter;
    for (float x : {0.36f, 0.64f})
        p.Fill(dark, [&](glm::vec2 q) { return Capsule(q, s.At(0.5f, 0.5f), s.At(x, 0.08f), s.Len(0.08f)); });
    p.Fill(dark, [&](glm::vec2 q) { return Circle(q, s.At(0.5f, 0.6f), s.Len(0.34f)); });
    p.Fill(ribbon, [&](glm::vec2 q) { return Circle(q, s.At(0.5f, 0.6f), s.Len(0.28f)); });
    p.Fill(Tint(ribbon, 0.6f), [&](glm::vec2 q) { return Ring(q, s.At(0.5f, 0.6f), s.Len(0.18f), s.Len(0.035f)); });
    return p.Finish();
}

}  // namespace

Sprite UiPictures::Trophy(int place) {
    static constexpr Color kMetals[] = {
        {1.0f, 0.78f, 0.16f, 1.0f}, {0.8f, 0.82f, 0.87f, 1.0f}, {0.82f, 0.52f, 0.26f, 1.0f},
        // Fourth's and the rest's rosettes: green and purple.
        {0.18f, 0.68f, 0.42f, 1.0f}, {0.6f, 0.3f, 0.85f, 1.0f},
    };
    const int index = std::clamp(place, 1, 5) - 1;
    const int side = Pixels(360.0f);
    return Cached("trophy " + std::to_string(index), side, side, "trophy_" + std::to_string(index + 1), [index, side] {
        if (index >= 3) return Rosette(side, kMetals[index]);
        const Color metal = kMetals[index];
        const Color dark = Shade(metal, 0.72f);
        Square s(side);
        Painter& p = s.painter;
        for (float x : {0.27f, 0.73f})
            p.Fill(dark, [&](glm::vec2 q) { return Ring(q, s.At(x, 0.68f), s.Len(0.11f), s.Len(0.05f)); });
        p.Fill(metal, [&](glm::vec2 q) {
            return std::max(Ellipse(q, s.At(0.5f, 0.88f), {s.Len(0.25f), s.Len(0.4f)}), q.y - s.Len(0.88f));
        });
        p.Fill(Tint(metal, 0.55f),
               [&](glm::vec2 q) { return Capsule(q, s.At(0.38f, 0.8f), s.At(0.41f, 0.6f), s.Len(0.025f)); });
        p.Fill(dark, [&](glm::vec2 q) {
            return Box(q, s.At(0.5f, 0.88f), {s.Len(0.27f), s.Len(0.03f)}, s.Len(0.02f));
        });
        p.Fill(dark, [&](glm::vec2 q) { return Box(q, s.At(0.5f, 0.38f), {s.Len(0.045f), s.Len(0.11f)}, 0.0f); });
        p.Fill(metal, [&](glm::vec2 q) {
            return Box(q, s.At(0.5f, 0.22f), {s.Len(0.18f), s.Len(0.05f)}, s.Len(0.02f));
        });
        p.Fill(Shade(metal, 0.5f), [&](glm::vec2 q) {
            return Box(q, s.At(0.5f, 0.11f), {s.Len(0.25f), s.Len(0.06f)}, s.Len(0.02f));
        });
        return p.Finish();
    });
}

Sprite UiPictures::CarSide(const std::string& name, Color paint) {
    const int side = Pixels(480.0f);
    return Cached(Key(name.c_str(), paint, {}), side, side, name, [paint, side] {
        Square s(side);
        Painter& p = s.painter;
        const std::vector<glm::vec2> cabin{s.At(0.25f, 0.5f), s.At(0.37f, 0.7f), s.At(0.64f, 0.7f), s.At(0.8f, 0.5f)};
        p.Fill(Shade(paint, 0.8f), [&](glm::vec2 q) { return Polygon(q, cabin) - s.Len(0.02f); });
        const std::vector<glm::vec2> glass{s.At(0.32f, 0.52f), s.At(0.4f, 0.66f), s.At(0.62f, 0.66f),
                                           s.At(0.72f, 0.52f)};
        p.Fill({0.55f, 0.75f, 0.9f, 1.0f}, [&](glm::vec2 q) { return Polygon(q, glass); });
        p.Fill(paint, [&](glm::vec2 q) { return Box(q, s.At(0.5f, 0.4f), {s.Len(0.45f), s.Len(0.12f)}, s.Len(0.06f)); });
        p.Fill(Tint(paint, 0.35f), [&](glm::vec2 q) {
            return Box(q, s.At(0.5f, 0.45f), {s.Len(0.4f), s.Len(0.012f)}, s.Len(0.01f));
        });
        for (float x : {0.26f, 0.75f}) {
            p.Fill(kInk, [&](glm::vec2 q) { return Circle(q, s.At(x, 0.29f), s.Len(0.1f)); });
            p.Fill({0.7f, 0.7f, 0.74f, 1.0f}, [&](glm::vec2 q) { return Circle(q, s.At(x, 0.29f), s.Len(0.045f)); });
        }
        return p.Finish();
    });
}

Sprite UiPictures::Heart() {
    const int side = Pixels(90.0f);
    return Cached("heart", side, side, "heart", [side] {
        const Color red{0.9f, 0.15f, 0.2f, 1.0f};
        Square s(side);
        const std::vector<glm::vec2> point{s.At(0.07f, 0.6f), s.At(0.93f, 0.6f), s.At(0.5f, 0.1f)};
        s.painter.Fill(red, [&](glm::vec2 q) {
            return std::min({Circle(q, s.At(0.29f, 0.66f), s.Len(0.23f)), Circle(q, s.At(0.71f, 0.66f), s.Len(0.23f)),
                             Polygon(q, point)});
        });
        s.painter.Fill(Tint(red, 0.6f), [&](glm::vec2 q) { return Circle(q, s.At(0.28f, 0.7f), s.Len(0.07f)); });
        return s.painter.Finish();
    });
}

Sprite UiPictures::Coin() {
    const int side = Pixels(80.0f);
    return Cached("coin", side, side, "coin", [side] {
        const Color gold{1.0f, 0.76f, 0.12f, 1.0f};
        Square s(side);
        s.painter.Fill(Shade(gold, 0.7f), [&](glm::vec2 q) { return Circle(q, s.At(0.5f, 0.5f), s.Len(0.48f)); });
        s.painter.Fill(gold, [&](glm::vec2 q) { return Circle(q, s.At(0.5f, 0.5f), s.Len(0.4f)); });
        s.painter.Fill(Shade(gold, 0.82f),
                       [&](glm::vec2 q) { return Ring(q, s.At(0.5f, 0.5f), s.Len(0.28f), s.Len(0.05f)); });
        return s.painter.Finish();
    });
}

Sprite UiPictures::CoinStack() {
    const int side = Pixels(80.0f);
    return Cached("coin stack", side, side, "coin_stack", [side] {
        const Color gold{1.0f, 0.76f, 0.12f, 1.0f};
        Square s(side);
        // Three coins lying flat, one on another: each an edge with a face on top.
        for (float y : {0.22f, 0.42f, 0.62f}) {
            s.painter.Fill(Shade(gold, 0.6f),
                           [&](glm::vec2 q) { return Ellipse(q, s.At(0.5f, y), {s.Len(0.46f), s.Len(0.2f)}); });
            s.painter.Fill(gold, [&](glm::vec2 q) {
                return Ellipse(q, s.At(0.5f, y + 0.06f), {s.Len(0.4f), s.Len(0.15f)});
            });
        }
        s.painter.Fill(Shade(gold, 0.82f), [&](glm::vec2 q) {
            return Ellipse(q, s.At(0.5f, 0.68f), {s.Len(0.22f), s.Len(0.07f)});
        });
        return s.painter.Finish();
    });
}

Sprite UiPictures::Dollar() {
    const int width = Pixels(120.0f), height = Pixels(74.0f);
    return Cached("dollar", width, height, "dollar", [width, height] {
        const Color green{0.22f, 0.62f, 0.3f, 1.0f};
        Painter p(width, height);
        const glm::vec2 centre{p.width() * 0.5f, p.height() * 0.5f};
        const glm::vec2 half = centre - 0.5f;
        p.Fill(Shade(green, 0.7f), [&](glm::vec2 q) { return Box(q, centre, half, 3.0f); });
        p.Fill(green, [&](glm::vec2 q) { return Box(q, centre, half - 3.0f, 2.0f); });
        p.Fill(Tint(green, 0.5f), [&](glm::vec2 q) { return Circle(q, centre, p.height() * 0.3f); });
        p.Fill(Shade(green, 0.6f), [&](glm::vec2 q) {
            return Capsule(q, centre - glm::vec2(0.0f, 7.0f), centre + glm::vec2(0.0f, 7.0f), 1.5f);
        });
        return p.Finish();
    });
}

Sprite UiPictures::IconPicture(Icon icon) {
    static constexpr const char* kNames[] = {"nitro", "rocket", "shield", "advert", "pointer"};
    const int side = Pixels(170.0f);
    return Cached("icon " + std::to_string(static_cast<int>(icon)), side, side, kNames[static_cast<int>(icon)],
                  [icon, side] {
                      Square s(side);
                      switch (icon) {
                          case Icon::Nitro:
                              DrawDisc(s, {1.0f, 0.55f, 0.1f, 1.0f});
                              DrawBolt(s);
                              break;
                          case Icon::Rocket:
                              DrawDisc(s, {0.9f, 0.25f, 0.25f, 1.0f});
                              DrawRocket(s);
                              break;
                          case Icon::Shield:
                              DrawDisc(s, {0.2f, 0.55f, 0.95f, 1.0f});
                              DrawShield(s);
                              break;
                          case Icon::Advert: DrawAdvert(s); break;
                          case Icon::Pointer: DrawPointer(s); break;
                      }
                      return s.painter.Finish();
                  });
}

Sprite UiPictures::ButtonBackground(Color color, Vector2 size) {
    const int width = Pixels(size.x), height = Pixels(size.y);
    return Cached(Key("button", color, size), width, height, "button", [color, width, height] {
        Painter p(width, height);
        const float lip = std::max(2.0f, p.height() * 0.08f);
        const glm::vec2 half{p.width() * 0.5f - 0.5f, (p.height() - lip) * 0.5f - 0.5f};
        const float radius = p.height() * 0.3f;
        p.Fill(Shade(color, 0.65f), [&](glm::vec2 q) {
            return Box(q, {p.width() * 0.5f, half.y + 0.5f}, half, radius);
        });
        p.Fill(color, [&](glm::vec2 q) { return Box(q, {p.width() * 0.5f, half.y + lip + 0.5f}, half, radius); });
        return p.Finish();
    });
}

Sprite UiPictures::Panel(Vector2 size) {
    const int width = Pixels(size.x), height = Pixels(size.y);
    return Cached(Key("panel", {}, size), width, height, "panel", [width, height] {
        Painter p(width, height);
        const glm::vec2 centre{p.width() * 0.5f, p.height() * 0.5f};
        p.Fill({0.06f, 0.08f, 0.16f, 0.82f},
               [&](glm::vec2 q) { return Box(q, centre, centre - 0.5f, p.height() * 0.2f); });
        return p.Finish();
    });
}

Sprite UiPictures::ProgressBarFrame(Vector2 size) {
    const int width = Pixels(size.x), height = Pixels(size.y);
    return Cached(Key("frame", {}, size), width, height, "progress_frame", [width, height] {
        Painter p(width, height);
        const glm::vec2 centre{p.width() * 0.5f, p.height() * 0.5f};
        const float radius = p.height() * 0.5f;
        p.Fill(kWhite, [&](glm::vec2 q) { return Box(q, centre, centre - 0.5f, radius); });
        p.Fill({0.06f, 0.08f, 0.16f, 0.9f}, [&](glm::vec2 q) { return Box(q, centre, centre - 3.0f, radius - 2.5f); });
        return p.Finish();
    });
}

Sprite UiPictures::ProgressBarFill(Vector2 size) {
    const int width = Pixels(size.x), height = Pixels(size.y);
    return Cached(Key("fill", {}, size), width, height, "progress_fill", [width, height] {
        Painter p(width, height);
        const glm::vec2 centre{p.width() * 0.5f, p.height() * 0.5f};
        p.Fill({0.45f, 0.9f, 0.25f, 1.0f},
               [&](glm::vec2 q) { return Box(q, centre, centre - 0.5f, p.height() * 0.5f); });
        return p.Finish();
    });
}

Sprite UiPictures::Disc(Color color, float diameter) {
    const int side = Pixels(diameter);
    return Cached(Key("disc", color, {diameter, diameter}), side, side, "disc", [color, side] {
        Square s(side);
        DrawDisc(s, color);
        return s.painter.Finish();
    });
}

Sprite UiPictures::Lock() {
    const int side = Pixels(110.0f);
    return Cached("lock", side, side, "lock", [side] {
        const Color steel{0.9f, 0.9f, 0.93f, 1.0f};
        Square s(side);
        // The shackle: a ring cut off below the body's top edge.
        s.painter.Fill(steel, [&](glm::vec2 q) {
            return std::max(Ring(q, s.At(0.5f, 0.6f), s.Len(0.2f), s.Len(0.09f)), s.At(0.5f, 0.5f).y - q.y);
        });
        s.painter.Fill(steel, [&](glm::vec2 q) { return Box(q, s.At(0.5f, 0.3f), {s.Len(0.32f), s.Len(0.22f)}, s.Len(0.06f)); });
        s.painter.Fill(Shade(steel, 0.4f), [&](glm::vec2 q) { return Circle(q, s.At(0.5f, 0.32f), s.Len(0.06f)); });
        return s.painter.Finish();
    });
}
