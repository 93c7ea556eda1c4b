#include "scenes/CarBodyBuilder.h"

#include "platform/render/MeshFactory.h"
#include "platform/render/MeshPart.h"
#include "scenes/CarBlock.h"
#include "scenes/CarChassis.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// How a shape divides its measures. Heights are shares of the body's height above its
// underside; places along the car are shares of the length from the middle, forward positive.
struct Plan {
    float belt;        // top of the lower body, where the cabin stands
    float noseDrop;    // fall of the bonnet to the nose, share of the lower body's height
    float tailDrop;    // the same for the tail
    float cabinFront;  // foot of the screen
    float cabinRear;   // foot of the rear window
    float screenRake;  // how far the roof starts behind the screen's foot, share of the cabin's height
    float rearRake;
    float roofWidth;  // share of the body's width
    bool glassRoof = false;
    bool bed = false;
    bool wing = false;
    bool spareWheel = false;
    bool roofRails = false;
    bool chrome = false;
    bool roundLamps = false;
    bool raisedBonnet = false;
    // Wings over the front wheels stand above a bonnet that falls lower between them.
    bool fenders = false;
    bool flares = false;  // black arches over the wheels
};

Plan PlanFor(CarBody::Shape shape) {
    using S = CarBody::Shape;
    switch (shape) {
        case S::Box: return {.belt = 0.40f, .noseDrop = 0.35f, .tailDrop = 0.0f, .cabinFront = 0.28f,
                             .cabinRear = -0.5f, .screenRake = 0.45f, .rearRake = 0.03f, .roofWidth = 0.94f};
        case S::Wedge: return {.belt = 0.55f, .noseDrop = 0.55f, .tailDrop = 0.15f, .cabinFront = 0.10f,
                               .cabinRear = -0.28f, .screenRake = 1.3f, .rearRake = 0.9f, .roofWidth = 0.78f,
                               .wing = true, .fenders = true};
        case S::Notchback: return {.belt = 0.52f, .noseDrop = 0.08f, .tailDrop = 0.04f, .cabinFront = 0.13f,
                                   .cabinRear = -0.23f, .screenRake = 0.45f, .rearRake = 0.4f, .roofWidth = 0.88f,
                                   .chrome = true, .roundLamps = true, .raisedBonnet = true};
        case S::Fastback: return {.belt = 0.55f, .noseDrop = 0.12f, .tailDrop = 0.12f, .cabinFront = 0.02f,
                                  .cabinRear = -0.40f, .screenRake = 0.75f, .rearRake = 1.6f, .roofWidth = 0.84f,
                                  .chrome = true, .roundLamps = true};
        case S::Liftback: return {.belt = 0.5f, .noseDrop = 0.5f, .tailDrop = 0.2f, .cabinFront = 0.2f,
                                  .cabinRear = -0.36f, .screenRake = 1.3f, .rearRake = 1.6f, .roofWidth = 0.8f,
                                  .glassRoof = true};
        case S::Pickup: return {.belt = 0.5f, .noseDrop = 0.12f, .tailDrop = 0.0f, .cabinFront = 0.14f,
                                .cabinRear = -0.16f, .screenRake = 0.42f, .rearRake = 0.04f, .roofWidth = 0.9f,
                                .bed = true};
        case S::OffRoad: return {.belt = 0.48f, .noseDrop = 0.04f, .tailDrop = 0.0f, .cabinFront = 0.10f,
                                 .cabinRear = -0.44f, .screenRake = 0.18f, .rearRake = 0.02f, .roofWidth = 0.96f,
                                 .spareWheel = true, .roundLamps = true, .flares = true};
        case S::Suv: return {.belt = 0.5f, .noseDrop = 0.14f, .tailDrop = 0.02f, .cabinFront = 0.16f,
                             .cabinRear = -0.45f, .screenRake = 0.5f, .rearRake = 0.15f, .roofWidth = 0.9f,
                             .roofRails = true};
    }
    return PlanFor(S::Notchback);
}

constexpr glm::vec4 kRubber{0.07f, 0.07f, 0.08f, 1.0f};
constexpr glm::vec4 kRim{0.74f, 0.75f, 0.78f, 1.0f};
constexpr glm::vec4 kSpokes{0.32f, 0.33f, 0.35f, 1.0f};
constexpr glm::vec4 kChrome{0.86f, 0.87f, 0.9f, 1.0f};
constexpr glm::vec4 kBlackTrim{0.13f, 0.13f, 0.14f, 1.0f};
constexpr glm::vec4 kGrille{0.06f, 0.06f, 0.07f, 1.0f};
constexpr glm::vec4 kBedLiner{0.2f, 0.2f, 0.21f, 1.0f};
constexpr glm::vec4 kHeadLamp{1.0f, 0.96f, 0.8f, 1.0f};
constexpr glm::vec4 kTailLamp{0.8f, 0.05f, 0.04f, 1.0f};
// The nose and tail lean back this far at the top, so their edges catch the light.
constexpr float kChamfer = 0.06f;
// Lamps and trim stand this far out of the faces they sit on.
constexpr float kPieceDepth = 0.05f;
// Room between a tyre at rest and the bonnet or boot over it.
constexpr float kTyreClearance = 0.04f;

glm::mat4 At(const glm::vec3& position) { return glm::translate(glm::mat4(1.0f), position); }

MeshPart Block(const CarBlock& block) { return {block.Build(), glm::mat4(1.0f), std::nullopt}; }

MeshPart Cube(const glm::vec3& size, const glm::vec3& centre, std::optional<glm::vec4> tint = std::nullopt) {
    return {MeshFactory::Box(size), At(centre), tint};
}

// The measures every piece is placed by.
struct Frame {
    float width, height, length;
    float ride;  // underside
    float belt;
    float noseTop, tailTop;  // at the ends' sides, clear of the tyres
    float bonnetNose;        // between the front wheels
    float front, rear;       // ends of the body
    float cabinFront, cabinRear;  // feet of the screens
    float rearChamfer;
    float bedFront;  // where the open bed begins; the rear end when there is none

    float lowerHeight() const { return belt - ride; }
    // Where the sloping nose or tail face is at a share of its height.
    float NoseAt(float share) const { return front - kChamfer * share; }
    float TailAt(float share) const { return rear + rearChamfer * share; }
};

// The lowest end height of a slope from `high` at share 0 to the end at share 1 that still
// passes over `needed` at share `at`.
float LowestEnd(float high, float needed, float at) {
    if (at <= 0.0f) return needed;
    if (at >= 1.0f) return 0.0f;
    return (needed - high * (1.0f - at)) / at;
}

Frame FrameFor(const CarBody& body, const Plan& plan) {
    Frame f{};
    f.width = body.size.x;
    f.height = body.size.y;
    f.length = body.size.z;
    f.ride = body.rideHeight;
    f.belt = f.ride + plan.belt * (f.height - f.ride);
    f.noseTop = f.belt - plan.noseDrop * f.lowerHeight();
    f.tailTop = f.belt - plan.tailDrop * f.lowerHeight();
    f.front = 0.5f * f.length;
    f.rear = -0.5f * f.length;
    f.cabinFront = plan.cabinFront * f.length;
    f.cabinRear = plan.cabinRear * f.length;
    // A cabin reaching the very back (a van) has a flat tail.
    f.rearChamfer = f.cabinRear <= f.rear + 0.01f ? 0.0f : kChamfer;
    f.bedFront = plan.bed ? f.cabinRear : f.rear;
    // A steep nose or tail must not cut into the tyres under it.
    const float tyreTop = 2.0f * body.wheelRadius + kTyreClearance;
    const float axle = 0.5f * body.wheelBase;
    const float frontAxle = (f.cabinFront - axle) / (f.cabinFront - f.front);
    const float rearAxle = (f.cabinFront + axle) / (f.cabinFront - f.rear);
    f.noseTop = std::clamp(LowestEnd(f.belt, tyreTop, frontAxle), f.noseTop, f.belt);
    f.bonnetNose = plan.fenders ? f.belt - plan.noseDrop * f.lowerHeight() : f.noseTop;
    f.tailTop = std::clamp(LowestEnd(f.belt, tyreTop, rearAxle), f.tailTop, f.belt);
    return f;
}

class BodyParts {
public:
    BodyParts(const CarBody& body, const CarChassis& chassis)
        : plan_(PlanFor(body.shape)), f_(FrameFor(body, plan_)), chassis_(chassis) {}

    CarBodyMeshes Build() {
        LowerBody();
        Cabin();
        if (plan_.bed) Bed();
        if (plan_.raisedBonnet) RaisedBonnet();
        if (plan_.wing) Wing();
        if (plan_.spareWheel) SpareWheel();
        if (plan_.flares) Flares();
        Mirrors();
        Bumpers();
        Lamps();
        Shell();

        CarBodyMeshes meshes;
        meshes.paint = MeshFactory::Combine(paint_);
        meshes.glass = MeshFactory::Combine(glass_);
        meshes.trim = MeshFactory::Combine(trim_);
        meshes.lights = MeshFactory::Combine(lights_);
        const std::shared_ptr<Mesh> shell = MeshFactory::Combine(shell_);
        for (const glm::vec3& p : shell->positions()) meshes.hull.vertices.emplace_back(p);
        meshes.hull.indices = shell->indices();
        return meshes;
    }

private:
    // What the collider wraps: the lower body squared off to its belt line (so a car bumping
    // another meets an upright face, never a bonnet to ride up) and the cabin.
    void Shell() {
        shell_.push_back(Block(CarBlock::Box(f_.width, f_.ride, f_.belt, f_.rear, f_.front)));
        shell_.push_back(Block(cabin_));
    }

    void LowerBody() {
        const float w = f_.width;
        const float inset = 0.04f;  // the top edges are rounded off a little
        // Bonnet: from the screen's foot falling to the nose.
        const float fender = plan_.fenders ? chassis_.wheelWidth + 0.12f : 0.0f;
        const float bonnet = w - 2.0f * fender;
        paint_.push_back(Block({.width = bonnet, .topWidth = bonnet - inset, .bottom = f_.ride,
                                .topAtFront = f_.bonnetNose, .topAtRear = f_.belt, .front = f_.front,
                                .rear = f_.cabinFront, .topFront = f_.NoseAt(1.0f), .topRear = f_.cabinFront}));
        if (plan_.fenders)
            for (const float side : {1.0f, -1.0f}) {
                MeshPart wing = Block({.width = fender, .topWidth = fender - inset, .bottom = f_.ride,
                                       .topAtFront = f_.noseTop, .topAtRear = f_.belt, .front = f_.front,
                                       .rear = f_.cabinFront, .topFront = f_.NoseAt(1.0f), .topRear = f_.cabinFront});
                wing.transform = At({side * 0.5f * (w - fender), 0.0f, 0.0f});
                paint_.push_back(wing);
            }
        // Under the cabin and on to the tail, or to the bed.
        const bool toTail = f_.bedFront <= f_.rear;
        paint_.push_back(Block({.width = w, .topWidth = w - inset, .bottom = f_.ride, .topAtFront = f_.belt,
                                .topAtRear = toTail ? f_.tailTop : f_.belt, .front = f_.cabinFront,
                                .rear = f_.bedFront, .topFront = f_.cabinFront,
                                .topRear = toTail ? f_.TailAt(1.0f) : f_.bedFront}));
    }

    void Cabin() {
        const float h = f_.height - f_.belt;
        float roofFront = f_.cabinFront - plan_.screenRake * h;
        float roofRear = f_.cabinRear + plan_.rearRake * h;
        constexpr float kShortestRoof = 0.3f;
        if (roofFront - roofRear < kShortestRoof) {
            const float middle = 0.5f * (roofFront + roofRear);
            roofFront = middle + 0.5f * kShortestRoof;
            roofRear = middle - 0.5f * kShortestRoof;
        }
        const CarBlock cabin{.width = f_.width - 0.06f, .topWidth = plan_.roofWidth * f_.width,
                             .bottom = f_.belt - 0.03f, .topAtFront = f_.height, .topAtRear = f_.height,
                             .front = f_.cabinFront, .rear = f_.cabinRear, .topFront = roofFront,
                             .topRear = roofRear};
        paint_.push_back(Block(cabin));
        cabin_ = cabin;

        using Face = CarBlock::Face;
        glass_.push_back({cabin.Pane(Face::Front, 0.07f, 0.93f, 0.12f, 0.9f)});
        glass_.push_back({cabin.Pane(Face::Rear, 0.1f, 0.9f, 0.25f, 0.88f)});
        if (plan_.glassRoof) glass_.push_back({cabin.Pane(Face::Top, 0.1f, 0.9f, 0.06f, 0.94f)});
        // Side windows between pillars, about one per door.
        const float sideLength = 0.5f * (f_.cabinFront - f_.cabinRear + roofFront - roofRear);
        const int panes = std::clamp(static_cast<int>(std::lround(sideLength / 1.0f)), 1, 4);
        constexpr float kPillar = 0.05f;
        const float pane = (1.0f - kPillar * static_cast<float>(panes + 1)) / static_cast<float>(panes);
        for (int i = 0; i < panes; ++i) {
            const float u0 = kPillar + static_cast<float>(i) * (pane + kPillar);
            for (const Face side : {Face::Right, Face::Left})
                glass_.push_back({cabin.Pane(side, u0, u0 + pane, 0.14f, 0.86f)});
        }
        if (plan_.roofRails) RoofRails(cabin);
    }

    void RoofRails(const CarBlock& cabin) {
        const float length = 0.85f * (cabin.topFront - cabin.topRear);
        const float z = 0.5f * (cabin.topFront + cabin.topRear);
        for (const float side : {1.0f, -1.0f})
            trim_.push_back(
                Cube({0.05f, 0.06f, length}, {side * 0.4f * cabin.topWidth, f_.height + 0.03f, z}, kBlackTrim));
    }

    // Floor, side walls and tailgate behind the cab; the cab's back is the front wall.
    void Bed() {
        constexpr float kWall = 0.07f;
        const float floor = f_.ride + 0.3f * f_.lowerHeight();
        paint_.push_back(Block(CarBlock::Box(f_.width, f_.ride, floor, f_.rear, f_.bedFront)));
        for (const float side : {1.0f, -1.0f}) {
            MeshPart wall = Block(CarBlock::Box(kWall, floor - 0.01f, f_.belt, f_.rear, f_.bedFront));
            wall.transform = At({side * 0.5f * (f_.width - kWall), 0.0f, 0.0f});
            paint_.push_back(wall);
        }
        paint_.push_back(Block(CarBlock::Box(f_.width, floor - 0.01f, f_.belt, f_.rear, f_.rear + kWall)));
        const float bedLength = f_.bedFront - f_.rear - kWall;
        trim_.push_back(Cube({f_.width - 2.0f * kWall, 0.01f, bedLength},
                             {0.0f, floor + 0.005f, f_.rear + kWall + 0.5f * bedLength}, kBedLiner));
    }

    // The classic cars' bonnet stands proud of the wings.
    void RaisedBonnet() {
        const float rise = 0.05f;
        paint_.push_back(Block({.width = 0.72f * f_.width, .topWidth = 0.68f * f_.width, .bottom = f_.belt - 0.1f,
                                .topAtFront = f_.noseTop + rise, .topAtRear = f_.belt + rise,
                                .front = f_.front - 0.1f, .rear = f_.cabinFront + 0.02f,
                                .topFront = f_.front - 0.16f, .topRear = f_.cabinFront + 0.02f}));
    }

    void Wing() {
        const float z = f_.rear + 0.24f;
        const float top = f_.tailTop + 0.24f;
        for (const float side : {1.0f, -1.0f})
            trim_.push_back(Cube({0.05f, 0.26f, 0.1f}, {side * 0.3f * f_.width, top - 0.12f, z}, kBlackTrim));
        paint_.push_back(Cube({0.94f * f_.width, 0.05f, 0.34f}, {0.0f, top, z - 0.02f}));
    }

    void SpareWheel() {
        const float width = chassis_.wheelWidth;
        const glm::mat4 onTail = At({0.0f, f_.belt - 0.05f, f_.rear - 0.5f * width}) *
                                 glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
        trim_.push_back({CarBodyBuilder::Wheel(0.9f * chassis_.wheelRadius, width), onTail, std::nullopt});
    }

    void Flares() {
        const float r = chassis_.wheelRadius;
        for (const Vector3& wheel : chassis_.Mounts()) {
            const float side = wheel.x > 0.0f ? 1.0f : -1.0f;
            trim_.push_back(Cube({0.08f, 0.1f, 2.3f * r},
                                 {side * (0.5f * f_.width + 0.03f), 2.0f * r + 0.08f, wheel.z}, kBlackTrim));
        }
    }

    void Mirrors() {
        for (const float side : {1.0f, -1.0f})
            paint_.push_back(Cube({0.1f, 0.08f, 0.12f}, {side * (0.5f * f_.width + 0.04f), f_.belt + 0.1f,
                                                       f_.cabinFront - 0.15f}));
    }

    // Bumpers low on both ends, a grille between the front lamps.
    void Bumpers() {
        const float height = std::max(0.22f * f_.lowerHeight(), 0.1f) * (plan_.spareWheel ? 1.4f : 1.0f);
        const glm::vec4 tint = plan_.chrome ? kChrome : kBlackTrim;
        const float y = f_.ride + 0.02f + 0.5f * height;
        const float depth = 0.14f;
        trim_.push_back(Cube({f_.width + 0.02f, height, depth}, {0.0f, y, f_.front - 0.5f * depth + 0.04f}, tint));
        trim_.push_back(Cube({f_.width + 0.02f, height, depth}, {0.0f, y, f_.rear + 0.5f * depth - 0.04f}, tint));

        const float grilleBottom = f_.ride + 0.02f + height;
        const float grilleHeight = 0.5f * (f_.bonnetNose - grilleBottom);
        if (grilleHeight < 0.04f) return;
        const float share = 0.5f * grilleHeight / (f_.bonnetNose - f_.ride);
        trim_.push_back(Cube({0.42f * f_.width, grilleHeight, kPieceDepth},
                             {0.0f, grilleBottom + 0.55f * grilleHeight, f_.NoseAt(share)}, kGrille));
    }

    void Lamps() {
        const float headShare = 0.72f;
        const float headY = f_.ride + headShare * (f_.noseTop - f_.ride);
        const float headZ = f_.NoseAt(headShare);
        const float headX = 0.5f * f_.width - 0.22f;
        for (const float side : {1.0f, -1.0f}) {
            if (plan_.roundLamps) {
                const float radius = std::min(0.09f, 0.3f * (f_.noseTop - f_.ride));
                const glm::mat4 facingForward =
                    At({side * headX, headY, headZ}) *
                    glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
                lights_.push_back({MeshFactory::Cylinder(radius, kPieceDepth, 10), facingForward, kHeadLamp});
            } else {
                const float height = std::min(0.09f, 0.3f * (f_.noseTop - f_.ride));
                lights_.push_back(
                    Cube({0.26f * f_.width, height, kPieceDepth}, {side * headX, headY, headZ}, kHeadLamp));
            }
        }
        const float tailShare = 0.75f;
        const float tailTop = plan_.bed ? f_.belt : f_.tailTop;
        const float tailY = f_.ride + tailShare * (tailTop - f_.ride);
        const float tailZ = plan_.bed ? f_.rear : f_.TailAt(tailShare);
        for (const float side : {1.0f, -1.0f})
            lights_.push_back(Cube({0.18f * f_.width, 0.09f, kPieceDepth},
                                   {side * (0.5f * f_.width - 0.16f), tailY, tailZ}, kTailLamp));
    }

    Plan plan_;
    Frame f_;
    const CarChassis& chassis_;
    std::vector<MeshPart> paint_;
    std::vector<MeshPart> glass_;
    std::vector<MeshPart> trim_;
    std::vector<MeshPart> lights_;
    std::vector<MeshPart> shell_;
    CarBlock cabin_;
};

}  // namespace

CarBodyMeshes CarBodyBuilder::Build(const CarBody& body, const CarChassis& chassis) {
    return BodyParts(body, chassis).Build();
}

std::shared_ptr<Mesh> CarBodyBuilder::Wheel(float radius, float width) {
    const glm::mat4 axleAlongX = glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f));
    const float spoke = 0.14f * radius;
    const float across = 1.15f * radius;
    const MeshPart parts[] = {
        {MeshFactory::Cylinder(radius, width, 14), axleAlongX, kRubber},
        {MeshFactory::Cylinder(0.62f * radius, width + 0.02f, 10), axleAlongX, kRim},
        {MeshFactory::Box({width + 0.03f, spoke, across}), glm::mat4(1.0f), kSpokes},
        {MeshFactory::Box({width + 0.03f, across, spoke}), glm::mat4(1.0f), kSpokes},
    };
    return MeshFactory::Combine(parts);
}
