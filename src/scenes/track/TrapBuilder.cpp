/*
 * Turns one trap record of the level into scene objects. Build makes a holder at the trap's place
 * and hands it to the shape function for the trap's kind, which adds the fixed pieces and returns
 * the body that moves. All sizes and offsets are worked out in the holder's space, where the
 * trap's place is the origin and x runs across the road. AddMotion then gives that body the
 * component that drives it, so the shape functions deal only with geometry at rest.
 */
#include "scenes/track/TrapBuilder.h"

#include "race/GameConstants.h"
#include "scenes/track/TrackMeshes.h"
#include "scenes/track/TrackPalette.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "track/BarrierTrap.h"
#include "track/HammerTrap.h"
#include "track/RotatingTrap.h"
#include "track/SlidingTrap.h"

#include <algorithm>
#include <cmath>

namespace {

// Stripe tints: they go into the meshes StripedBox makes, which are then drawn with the palette's
// tinted material.
constexpr glm::vec4 kBlack{0.1f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 kYellow{1.0f, 0.78f, 0.1f, 1.0f};
constexpr glm::vec4 kRed{0.9f, 0.12f, 0.1f, 1.0f};
constexpr glm::vec4 kWhite{0.96f, 0.96f, 0.96f, 1.0f};
constexpr float kPost = 0.5f;       // square section of frame posts and beams
constexpr float kFrameGap = 0.8f;   // clearance between a moving body's sweep and its frame

const char* HolderName(TrapData::Kind kind) {
    switch (kind) {
        case TrapData::Kind::Barrier: return "BarrierTrap";
        case TrapData::Kind::Hammer: return "HammerTrap";
        case TrapData::Kind::Sliding: return "SlidingTrap";
        case TrapData::Kind::Rotating: return "RotatingTrap";
    }
    return "Trap";
}

// A fixed part of a trap's frame, centred at `centre` in the holder's space.
void FramePiece(SceneObject& holder, const Vector3& centre, const Vector3& size, const TrackPalette& palette) {
    // Mesh and collider take the same size, so a car hits exactly what is drawn.
    SceneObject* piece = holder.CreateChild("Frame");
    piece->SetTag(Tag::kObstacle);
    piece->SetLayer(PhysicsLayer::kObstacle);
    piece->transform().SetLocalPosition(centre);
    piece->AddComponent<MeshRenderer>(MeshFactory::Box(size), palette.frame);
    piece->AddComponent<BoxCollider>()->SetSize(size);
}

// The centre line under the trap, in the holder's space.
float CentreAcross(const LevelData& level, const TrapData& trap) {
    const Vector3 centre = level.route.FrameAt(trap.place.at).point;
    // Taking away the holder's position and undoing its rotation brings the route point into the
    // holder's space. A trap set 2 units along its own x from the centre line gets -2, which keeps
    // the gantry centred on the road and not on the trap.
    return (Quaternion::Inverse(trap.place.rotation) * (centre - trap.place.position)).x;
}

// Two posts beside the road and a beam across it `top` above the trap's place.
void Gantry(SceneObject& holder, const LevelData& level, const TrapData& trap, float top, const TrackPalette& palette) {
    const float centre = CentreAcross(level, trap);
    // The posts start level with the underside of the road slab, not its surface.
    const float ground = -trap.place.height - level.roadThickness;
    // Height of the beam's middle, which puts its underside exactly at `top`. The posts end at
    // this middle, inside the beam, so no gap shows at the corners.
    const float beam = top + 0.5f * kPost;
    const float height = beam - ground;
    // With a road 10 wide and walls 0.5 thick the posts centre 6 from the middle, their inner
    // faces at 5.75, and the beam is 12.5 long to end flush with their outer faces.
    const float side = 0.5f * level.roadWidth + level.wallThickness + kPost;
    for (const float x : {centre - side, centre + side}) {
        FramePiece(holder, {x, ground + 0.5f * height, 0.0f}, {kPost, height, kPost}, palette);
    }
    FramePiece(holder, {centre, beam, 0.0f}, {2.0f * side + kPost, kPost, kPost}, palette);
}

// Makes only the mover, without shape or motion: Solid and AddMotion add those to the object
// returned here.
SceneObject* MovingBody(SceneObject& holder, const char* name) {
    SceneObject* body = holder.CreateChild(name);
    body->SetTag(Tag::kTrap);
    body->SetLayer(PhysicsLayer::kTrap);
    // Moved by its trap component, pushing cars aside, never pushed by them.
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    return body;
}

void Solid(SceneObject& body, const Vector3& centre, const Vector3& size, std::shared_ptr<Mesh> mesh,
           std::shared_ptr<Material> material) {
    SceneObject* shape = &body;
    // An offset shape goes on a child, because the body's own origin has to stay the pivot it
    // turns about. The child then holds the collider, so it needs the trap tag and layer itself.
    if (centre != Vector3::zero) {
        shape = body.CreateChild(body.name + "Shape");
        shape->SetTag(Tag::kTrap);
        shape->SetLayer(PhysicsLayer::kTrap);
        shape->transform().SetLocalPosition(centre);
    }
    shape->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    shape->AddComponent<BoxCollider>()->SetSize(size);
}

SceneObject* Barrier(SceneObject& holder, const TrapData& trap, const TrackPalette& palette) {
    // The post at the hinge, the boom lying across the road from it.
    const float ground = -trap.place.height;
    // The post rises 0.3 above the resting boom. For a trap 1 above the road with a boom 0.4 high
    // it runs from -1 to 0.5, so it is 1.5 tall and centred at -0.25.
    const float postTop = 0.5f * trap.size.y + 0.3f;
    FramePiece(holder, {-0.5f * kPost - 0.05f, 0.5f * (ground + postTop), 0.0f},
               {kPost, postTop - ground, kPost * 1.4f}, palette);
    SceneObject* boom = MovingBody(holder, "Boom");
    // Bands of about 1.2 units, never fewer than three: a boom 6 long gets 5.
    const int bands = std::max(3, static_cast<int>(std::round(trap.size.x / 1.2f)));
    // Shifting the box by half its length puts its near end at the hinge.
    Solid(*boom, {0.5f * trap.size.x, 0.0f, 0.0f}, trap.size, TrackMeshes::StripedBox(trap.size, bands, kRed, kWhite),
          palette.tinted);
    return boom;
}

SceneObject* Hammer(SceneObject& holder, const LevelData& level, const TrapData& trap, const TrackPalette& palette) {
    // Leaves kFrameGap between the top of the resting weight and the beam.
    Gantry(holder, level, trap, 0.5f * trap.size.y + kFrameGap, palette);
    SceneObject* weight = MovingBody(holder, "Weight");
    Solid(*weight, Vector3::zero, trap.size, TrackMeshes::StripedBox(trap.size, 5, kYellow, kBlack), palette.tinted);
    return weight;
}

SceneObject* Sliding(SceneObject& holder, const TrapData& trap, const TrackPalette& palette) {
    // A guide on the road along the block's travel.
    const float travel = trap.length + trap.size.x;
    const glm::vec3 rail{travel, 0.04f, trap.size.z * 0.6f};
    SceneObject* guide = holder.CreateChild("Guide");
    // Centred half the length towards negative x: with length 6 and a block 2 wide the guide is 8
    // long and covers -7 to 1, the block's own half width included at both ends. It lies on the
    // road surface and has no collider, so cars pass over it.
    guide->transform().SetLocalPosition({-0.5f * trap.length, 0.02f - trap.place.height, 0.0f});
    guide->AddComponent<MeshRenderer>(TrackMeshes::StripedBox(rail, std::max(2, static_cast<int>(travel)), kYellow, kBlack),
                                      palette.tinted);
    SceneObject* block = MovingBody(holder, "Block");
    Solid(*block, Vector3::zero, trap.size, MeshFactory::Box(trap.size), palette.trap);
    return block;
}

SceneObject* Rotating(SceneObject& holder, const LevelData& level, const TrapData& trap, const TrackPalette& palette) {
    // The frame stands clear of the sphere the bar sweeps, whichever axis it turns about.
    const float sweep = 0.5f * glm::length(glm::vec3(trap.size));
    Gantry(holder, level, trap, sweep + kFrameGap, palette);
    if (trap.rotationVector == TrapData::RotationVector::z) {
        // The bar turns in the plane across the road; its axle hangs from the beam behind it.
        const float behind = -(0.5f * trap.size.z + kFrameGap);
        const float length = sweep + kFrameGap;
        // The hanger reaches from the bar's centre height up to the beam's underside. It stands at
        // x 0, not at the road's centre, so that the axle below meets the bar's pivot.
        FramePiece(holder, {0.0f, 0.5f * length, behind}, {kPost, length, kPost}, palette);
        FramePiece(holder, {0.0f, 0.0f, 0.5f * behind}, {kPost, kPost, -behind}, palette);
    }
    SceneObject* bar = MovingBody(holder, "Bar");
    const int bands = std::max(3, static_cast<int>(std::round(trap.size.x / 1.0f)));
    Solid(*bar, Vector3::zero, trap.size, TrackMeshes::StripedBox(trap.size, bands, kYellow, kBlack), palette.tinted);
    return bar;
}

// The component that runs the body's motion, with the level's settings for it.
void AddMotion(SceneObject& body, const TrapData& trap) {
    switch (trap.kind) {
        case TrapData::Kind::Barrier: {
            body.AddComponent<BarrierTrap>()->secondsTillNextExecute = trap.secondsTillNextExecute;
            return;
        }
        case TrapData::Kind::Hammer: {
            auto* hammer = body.AddComponent<HammerTrap>();
            hammer->secondsTillNextExecute = trap.secondsTillNextExecute;
            hammer->length = trap.length;
            return;
        }
        case TrapData::Kind::Sliding: {
            auto* sliding = body.AddComponent<SlidingTrap>();
            sliding->secondsTillNextExecute = trap.secondsTillNextExecute;
            sliding->type = trap.type;
            sliding->length = trap.length;
            return;
        }
        case TrapData::Kind::Rotating: {
            auto* rotating = body.AddComponent<RotatingTrap>();
            rotating->rotateTime = trap.rotateTime;
            rotating->type = trap.type;
            // Converts by number, so both enums must give each axis the same value; reordering one
            // alone would turn bars about the wrong axis.
            rotating->rotationVector = static_cast<RotatingTrap::RotationVector>(trap.rotationVector);
            rotating->rotatingAngle = trap.rotatingAngle;
            return;
        }
    }
}

}  // namespace

SceneObject* TrapBuilder::Build(Scene& scene, const LevelData& level, const TrapData& trap, const TrackPalette& palette) {
    SceneObject* holder = scene.CreateSceneObject(HolderName(trap.kind));
    holder->transform().SetPositionAndRotation(trap.place.position, trap.place.rotation);
    // Stands in for a kind the switch doesn't list, so the result is then the bare holder.
    SceneObject* body = holder;
    switch (trap.kind) {
        case TrapData::Kind::Barrier: body = Barrier(*holder, trap, palette); break;
        case TrapData::Kind::Hammer: body = Hammer(*holder, level, trap, palette); break;
        case TrapData::Kind::Sliding: body = Sliding(*holder, trap, palette); break;
        case TrapData::Kind::Rotating: body = Rotating(*holder, level, trap, palette); break;
    }
    AddMotion(*body, trap);
    return body;
}
