#include "scenes/track/TrackBuilder.h"

#include "race/GameConstants.h"
#include "scenes/level/RoadGeometry.h"
#include "scenes/track/TrackMeshes.h"
#include "scenes/track/TrackPalette.h"
#include "scenes/track/TrackScenery.h"
#include "scenes/track/TrapBuilder.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/WaypointCircuit.h"
#include "track/Coin.h"
#include "tracking/InstatantFailTrigger.h"

#include <string>

namespace {

// Trigger volumes stand this tall on the road, so a car bouncing over one still passes through.
constexpr float kVolumeHeight = 6.0f;
constexpr float kRespawnDepth = 4.0f;
constexpr float kCoinRadius = 0.5f;
// Crates that cost a heart and their signs: magenta and white, like nothing else on a track.
constexpr glm::vec4 kBadStuffPaint{0.85f, 0.1f, 0.55f, 1.0f};
constexpr glm::vec4 kSignWhite{0.96f, 0.96f, 0.96f, 1.0f};
// The sign's centre above the crate's top, and the side of its square.
constexpr float kSignHeight = 2.2f;
constexpr float kSignSide = 1.1f;

// Returns the object it was given, so creating, placing and storing can be nested in one
// expression. The pose is a scene pose even for a child, which is why finish slots can hang under
// the finish line and still use their own places unchanged.
SceneObject* Placed(SceneObject* object, const RoutePlace& place) {
    object->transform().SetPositionAndRotation(place.position, place.rotation);
    return object;
}

// Copies the drawn triangles for physics, so what a car touches is exactly what is seen. Later
// edits to the render mesh do not reach the copy.
CollisionMesh CollisionOf(const Mesh& mesh) {
    CollisionMesh collision;
    collision.vertices.assign(mesh.positions().begin(), mesh.positions().end());
    collision.indices = mesh.indices();
    return collision;
}

// A trigger box standing on its object's origin.
void StandingVolume(SceneObject& object, const Vector3& size) {
    auto* volume = object.AddComponent<BoxCollider>();
    volume->SetSize(size);
    // Raising the centre by half the height puts the bottom face on the origin: a 6 m volume gets
    // its centre at 3 m and spans 0 to 6 m above the road.
    volume->SetCenter({0.0f, 0.5f * size.y, 0.0f});
    volume->SetIsTrigger(true);
}

class Builder {
public:
    Builder(Scene& scene, const LevelData& level) : scene_(scene), level_(level), palette_(TrackPalette::Make()) {}

    BuiltTrack Build() {
        AddTags();
        Road();
        Route();
        Checkpoints();
        Respawns();
        Finish();
        Starts();
        Traps();
        Hazards();
        Coins();
        TrackScenery::Build(scene_, level_, palette_, built_);
        return std::move(built_);
    }

private:
    SceneObject* Create(const std::string& name) { return scene_.CreateSceneObject(name); }

    // Covers the tags that later steps set on objects, plus one checkpoint marker per car. The
    // `<=` in the second loop makes room for the player: three bots give markers 0 to 3.
    void AddTags() {
        for (const char* tag : {Tag::kGround, Tag::kBorder, Tag::kRespawnPoint, Tag::kTrap,
                                Tag::kObstacle, Tag::kBadStuff}) {
            scene_.AddTag(tag);
        }
        // Car numbers run from 0 to the number of bots: the bots first, the player last.
        for (std::size_t car = 0; car <= level_.botStarts.size(); ++car) scene_.AddTag(Tag::CheckpointMarker(car));
    }

    // Ground and walls are separate objects because each carries its own tag. The same surface
    // mesh is drawn and collided with, while the markings are a child without a collider, so
    // wheels never meet them.
    void Road() {
        const std::shared_ptr<Mesh> surface = RoadGeometry::Surface(level_);
        SceneObject* road = Create("Road");
        road->SetTag(Tag::kGround);
        road->AddComponent<MeshRenderer>(surface, palette_.asphalt);
        road->AddComponent<MeshCollider>()->SetMesh(CollisionOf(*surface));
        road->CreateChild("Markings")->AddComponent<MeshRenderer>(TrackScenery::Markings(level_), palette_.tinted);

        const std::shared_ptr<Mesh> walls = RoadGeometry::Walls(level_);
        // A level without walls gets no border object, and so no collider with an empty mesh.
        if (walls->triangleCount() == 0) return;
        SceneObject* borders = Create("Borders");
        borders->SetTag(Tag::kBorder);
        borders->AddComponent<MeshRenderer>(walls, palette_.wall);
        borders->AddComponent<MeshCollider>()->SetMesh(CollisionOf(*walls));
    }

    void Route() {
        auto* circuit = Create(ObjectName::kRoute)->AddComponent<WaypointCircuit>();
        // An open circuit ends at its last point instead of curving back to the start, matching
        // the level's own spline, which is built from the same control points.
        circuit->closed = false;
        circuit->SetPoints(level_.route.points());
        built_.circuit = circuit;
    }

    void Checkpoints() {
        SceneObject* holder = Create(ObjectName::kCheckpointsHolder);
        for (std::size_t i = 0; i < level_.checkpoints.size(); ++i) {
            Placed(holder->CreateChild("Checkpoint" + std::to_string(i)), level_.checkpoints[i]);
        }
        built_.checkpointsHolder = holder;
    }

    void Respawns() {
        for (std::size_t i = 0; i < level_.respawns.size(); ++i) {
            // The volume's own pose, on the road facing along it, is the respawn place.
            SceneObject* point = Placed(Create("RespawnPoint" + std::to_string(i)), level_.respawns[i]);
            point->SetTag(Tag::kRespawnPoint);
            StandingVolume(*point, {level_.roadWidth, kVolumeHeight, kRespawnDepth});
            built_.respawnPoints.emplace_back(point);
        }
    }

    void Finish() {
        const LevelData::Finish& finish = level_.finish;
        SceneObject* line = Placed(Create(ObjectName::kFinish), finish.line);
        // Spans the road and both walls, unlike the respawn volumes, which are only as wide as the
        // road. A 10 m road with 0.5 m walls gets an 11 m volume.
        StandingVolume(*line, {level_.roadWidth + 2.0f * level_.wallThickness, kVolumeHeight, finish.depth});
        built_.finish = line;
        for (std::size_t i = 0; i < finish.slots.size(); ++i) {
            built_.finishSlots.emplace_back(Placed(line->CreateChild("FinishPosition" + std::to_string(i)), finish.slots[i]));
        }
        built_.cameraMoveTo = Placed(Create(ObjectName::kCameraMoveTo), finish.moveTo);
        built_.cameraLookAt = Placed(Create(ObjectName::kCameraLookAt), finish.lookAt);
    }

    void Starts() {
        built_.playerStart = Placed(Create(ObjectName::kPlayerStart), level_.playerStart);
        for (std::size_t i = 0; i < level_.botStarts.size(); ++i) {
            built_.botStarts.emplace_back(Placed(Create(ObjectName::BotStart(i)), level_.botStarts[i]));
        }
        built_.shopPoint = Placed(Create(ObjectName::kShopPoint), level_.shopPoint);
    }

    void Traps() {
        // One entry is appended for each trap, with no skipping, because callers pair entry i with
        // trap i of the level.
        for (const TrapData& trap : level_.traps) built_.traps.emplace_back(TrapBuilder::Build(scene_, level_, trap, palette_));
    }

    void Hazards() {
        for (const LevelData::Box& box : level_.badstuff) {
            SceneObject* crate = Placed(Create("Badstuff"), box.place);
            crate->SetTag(Tag::kBadStuff);
            crate->AddComponent<MeshRenderer>(TrackMeshes::StripedBox(box.size, 3, kBadStuffPaint, kSignWhite),
                                              palette_.tinted);
            crate->AddComponent<BoxCollider>()->SetSize(box.size);
            WarningSign(*crate, box.size);
        }
        for (const LevelData::Box& box : level_.instantFail) {
            auto* volume = Placed(Create(ObjectName::kInstantFail), box.place)->AddComponent<BoxCollider>();
            volume->SetSize(box.size);
            volume->SetIsTrigger(true);
            volume->sceneObject().AddComponent<InstatantFailTrigger>();
        }
    }

    // A crate costing a heart is lower than the player's car, which hides it from the camera
    // behind as it comes close: a sign on a pole above it shows over the car from far off.
    // Neither has a collider, so they cost nothing and stop nothing.
    void WarningSign(SceneObject& crate, const Vector3& size) {
        const float top = 0.5f * size.y;
        SceneObject* pole = crate.CreateChild("WarningPole");
        pole->transform().SetLocalPosition({0.0f, top + 0.5f * kSignHeight, 0.0f});
        pole->AddComponent<MeshRenderer>(MeshFactory::Cylinder(0.06f, kSignHeight, 8), palette_.frame);
        SceneObject* sign = crate.CreateChild("WarningSign");
        sign->transform().SetLocalPosition({0.0f, top + kSignHeight, 0.0f});
        // A diamond facing the cars that come: a magenta face in a white rim.
        sign->transform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 45.0f));
        const glm::vec3 board{kSignSide, kSignSide, 0.08f};
        const glm::vec3 face{kSignSide * 0.72f, kSignSide * 0.72f, 0.1f};
        const MeshPart parts[] = {{MeshFactory::Box(board), {}, kSignWhite}, {MeshFactory::Box(face), {}, kBadStuffPaint}};
        sign->AddComponent<MeshRenderer>(MeshFactory::Combine(parts), palette_.tinted);
    }

    // A coin picks itself up by its distance to the car. A trigger on it would tell physics of
    // every turn and move a coin makes, and nothing listens to it.
    void Coins() {
        const std::shared_ptr<Mesh> mesh = TrackMeshes::Coin(kCoinRadius, 0.12f);
        for (const RoutePlace& place : level_.coins) {
            SceneObject* coin = Placed(Create(ObjectName::kCoin), place);
            coin->AddComponent<MeshRenderer>(mesh, palette_.coin);
            coin->AddComponent<Coin>();
            built_.coins.emplace_back(coin);
        }
    }

    Scene& scene_;
    const LevelData& level_;
    const TrackPalette palette_;
    BuiltTrack built_;
};

}  // namespace

BuiltTrack BuildTrack(Scene& scene, const LevelData& level) { return Builder(scene, level).Build(); }
