/*
 * Dresses a track with sky, sun, ground, grass verges, trees, a finish gantry, vents and arrow
 * rows, and makes the road's painted markings. TrackScenery::Build sets up a short-lived Scenery,
 * whose constructor samples the route and sorts the samples into squares, and then runs its steps
 * in order. Verges has to run before Trees, because it records where trees may stand. Large meshes
 * go through Mesh::Deferred with functions that own copies of their data, since the Scenery is
 * gone once Build returns. Vents and Arrows also hand their objects back through the BuiltTrack.
 */
#include "scenes/track/TrackScenery.h"

#include "scenes/level/RoadGeometry.h"
#include "scenes/track/TrackMeshes.h"
#include "scenes/track/TrackPalette.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshPart.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

#include "track/Animate.h"
#include "track/ArrowWithEffect.h"
#include "track/VentController.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr glm::vec4 kWhite{0.95f, 0.95f, 0.95f, 1.0f};
constexpr glm::vec4 kBlack{0.08f, 0.08f, 0.09f, 1.0f};
// Painted level with the asphalt, the markings would flicker against it.
constexpr float kLift = 0.02f;          // markings above the asphalt
constexpr float kVergeStep = 4.0f;      // metres between verge cross-sections
constexpr float kSameStretch = 50.0f;   // road closer than this along the route is the verge's own
constexpr float kTreeSpacing = 15.0f;
constexpr std::size_t kTreesPerMesh = 40;
constexpr float kTerrainMargin = 600.0f;

// Evenly spread in 0 ... 1, the same for the same key on every run.
float Hash(std::uint32_t key) {
    key ^= key >> 16;
    key *= 0x7feb352du;
    key ^= key >> 15;
    key *= 0x846ca68bu;
    key ^= key >> 16;
    return static_cast<float>(key >> 8) / static_cast<float>(1u << 24);
}

glm::vec3 Beside(const RouteFrame& frame, float offset, float height) {
    return glm::vec3(frame.point) + glm::vec3(frame.right) * offset + glm::vec3(frame.up) * height;
}

// The road's own axes at a point beside it, for placing pieces in a combined mesh.
glm::mat4 FrameMatrix(const RouteFrame& frame, float offset, float height) {
    // The columns are the road's right, up and forward, so a piece's x runs across the road and
    // its z along it. The last column moves its origin to the place beside the road.
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(glm::vec3(frame.right), 0.0f);
    m[1] = glm::vec4(glm::vec3(frame.up), 0.0f);
    m[2] = glm::vec4(glm::vec3(frame.forward), 0.0f);
    m[3] = glm::vec4(Beside(frame, offset, height), 1.0f);
    return m;
}

// A strip beside the centre line from `from` to `to`, its top `height` above the road.
std::shared_ptr<Mesh> Strip(const RouteSpline& route, float from, float to, float offset, float width, float height,
                            float thickness = 0.0f, float step = RoadGeometry::kStep) {
    std::vector<glm::vec3> path;
    std::vector<glm::vec3> ups;
    // Rounding up keeps the spacing at or below `step` while both ends are met exactly: 10 m at a
    // step of 4 gives 3 pieces of 3.33 m. The minimum of 1 also avoids dividing by zero when
    // `from` equals `to`.
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
    for (int i = 0; i <= steps; ++i) {
        const RouteFrame frame = route.FrameAt(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
        path.push_back(Beside(frame, offset, height));
        ups.push_back(frame.up);
    }
    return MeshFactory::Ribbon(path, width, ups, thickness);
}

SceneObject* Shape(SceneObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material, const Vector3& localPosition) {
    SceneObject* shape = parent.CreateChild(name);
    shape->transform().SetLocalPosition(localPosition);
    shape->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return shape;
}

class Scenery {
public:
    Scenery(Scene& scene, const LevelData& level, const TrackPalette& palette, BuiltTrack& built)
        : scene_(scene), level_(level), route_(level.route), palette_(palette), built_(built) {
        // Squares hold indices into samples_, so samples_ must not change after this constructor.
        // Square() relies on level_, which the initialiser list has already set.
        for (float s = 0.0f; s <= route_.length(); s += kVergeStep) samples_.emplace_back(s, route_.PointAt(s));
        for (size_t i = 0; i < samples_.size(); ++i) {
            const auto [x, z] = Square(samples_[i].second);
            squares_[SquareKey(x, z)].push_back(i);
        }
    }

    void Build() {
        SkyAndSun();
        Terrain();
        for (const RoadSide side : {RoadSide::Left, RoadSide::Right}) Verges(side);
        Trees();
        FinishGantry();
        Vents();
        Arrows();
    }

private:
    float RoadEdge() const { return 0.5f * level_.roadWidth + level_.wallThickness; }

    void SkyAndSun() {
        // These settings are global rather than part of a scene object, so they stay in force
        // until something else sets them.
        RenderSettings::skyColor = {0.56f, 0.76f, 0.96f, 1.0f};
        RenderSettings::fog = true;
        RenderSettings::fogColor = {0.7f, 0.82f, 0.95f, 1.0f};
        RenderSettings::fogStartDistance = 80.0f;
        RenderSettings::fogEndDistance = 650.0f;
        SceneObject* sun = scene_.CreateSceneObject("Sun");
        sun->transform().SetEulerAngles({48.0f, -35.0f, 0.0f});
        sun->AddComponent<Light>()->intensity = 1.05f;
    }

    void Terrain() {
        glm::vec3 low(std::numeric_limits<float>::max());
        glm::vec3 high(std::numeric_limits<float>::lowest());
        for (const auto& [s, point] : samples_) {
            low = glm::min(low, glm::vec3(point));
            high = glm::max(high, glm::vec3(point));
        }
        // The margin is added on both sides: a route spanning 200 m in x gets ground 1400 m wide.
        // Only x and z of this size are used.
        const glm::vec3 size = high - low + glm::vec3(2.0f * kTerrainMargin);
        SceneObject* terrain = scene_.CreateSceneObject("Terrain");
        terrain->transform().SetPosition({0.5f * (low.x + high.x), low.y - TrackScenery::kTerrainDrop, 0.5f * (low.z + high.z)});
        terrain->AddComponent<MeshRenderer>(MeshFactory::Plane(size.x, size.z), palette_.terrain);
        auto* ground = terrain->AddComponent<BoxCollider>();
        ground->SetSize({size.x, 4.0f, size.z});
        // The box is 4 m thick and centred 2 m down, so its top is level with the drawn plane. The
        // thickness gives falling cars something solid to land on.
        ground->SetCenter({0.0f, -2.0f, 0.0f});
    }

    // How near another pass of the road may come to a verge's cross-section.
    float Reach() const { return 0.5f * TrackScenery::kVergeWidth + RoadEdge() + 1.0f; }

    // Route samples are kept by squares as wide as the reach: those within reach of a point lie in
    // its square or the eight around it.
    std::pair<int64_t, int64_t> Square(const glm::vec3& point) const {
        // floor, not a plain cast, which would round towards zero and make the squares around the
        // origin twice as wide: -0.3 must land in square -1, not 0.
        return {static_cast<int64_t>(std::floor(point.x / Reach())), static_cast<int64_t>(std::floor(point.z / Reach()))};
    }
    static uint64_t SquareKey(int64_t x, int64_t z) {
        // x fills the upper half of the key and z the lower. Going through uint32_t stops the sign
        // bits of a negative z from spilling into x's half: (1, -1) becomes 0x00000001FFFFFFFF.
        return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint64_t>(static_cast<uint32_t>(z));
    }

    // True when no other pass of the road comes near the verge at `point`.
    bool Clear(float at, const glm::vec3& point) const {
        const auto [x, z] = Square(point);
        for (int64_t dx = -1; dx <= 1; ++dx) {
            for (int64_t dz = -1; dz <= 1; ++dz) {
                const auto square = squares_.find(SquareKey(x + dx, z + dz));
                if (square == squares_.end()) continue;
                for (const size_t i : square->second) {
                    const auto& [s, other] = samples_[i];
                    // The verge's own centre line is just Reach() - 1 m away, so without this skip
                    // a road would rule out its own verge.
                    if (std::fabs(s - at) < kSameStretch) continue;
                    if (glm::distance(glm::vec2(point.x, point.z), glm::vec2(other.x, other.z)) < Reach()) return false;
                }
            }
        }
        return true;
    }

    void Verges(RoadSide side) {
        const float sign = side == RoadSide::Left ? -1.0f : 1.0f;
        const float offset = sign * (RoadEdge() + 0.5f * TrackScenery::kVergeWidth);
        std::vector<std::pair<float, float>> runs;
        for (const auto& [from, to] : RoadGeometry::WalledStretches(level_, side)) {
            // Runs of clear cross-sections, broken where another pass of the road is near.
            float runStart = -1.0f;
            // Ends the open run, if there is one, and drops it when it has no length. Tree spots
            // are laid from the run's start, so a run of 40 m gets them at 0, 15 and 30 m.
            const auto close = [&](float end) {
                if (runStart >= 0.0f && end > runStart) {
                    runs.emplace_back(runStart, end);
                    for (float s = runStart; s < end; s += kTreeSpacing) treeSpots_.emplace_back(s, sign);
                }
                runStart = -1.0f;
            };
            for (float s = from; s <= to; s += kVergeStep) {
                const bool clear = Clear(s, Beside(route_.FrameAt(s), offset, 0.0f));
                if (clear && runStart < 0.0f) runStart = s;
                // The run ends at the last clear cross-section. Over a stretch from 0 to 20 that
                // is blocked only at 12, the runs are 0 to 8 and 16 to 20.
                if (!clear) close(s - kVergeStep);
            }
            // The last cross-section can fall up to a step short of `to`, so a run still open is
            // carried to the stretch's end.
            close(to);
        }
        if (runs.empty()) return;
        SceneObject* verge = scene_.CreateSceneObject(side == RoadSide::Left ? "VergeLeft" : "VergeRight");
        // The function captures the shared route and its own runs and offset, but not `this`,
        // because it may run after the Scenery is gone.
        verge->AddComponent<MeshRenderer>(Mesh::Deferred([route = SharedRoute(), runs = std::move(runs), offset] {
                                              std::vector<MeshPart> parts;
                                              for (const auto& [from, to] : runs)
                                                  parts.push_back({Strip(*route, from, to, offset, TrackScenery::kVergeWidth,
                                                                         -0.05f, 1.5f, kVergeStep)});
                                              return MeshFactory::Combine(parts);
                                          }),
                                          palette_.verge);
    }

    // The route as the meshes made later need it, after the level data is gone.
    std::shared_ptr<const RouteSpline> SharedRoute() {
        // Copied on the first call and then shared, so both verges hold the same copy.
        if (!sharedRoute_) sharedRoute_ = std::make_shared<const RouteSpline>(route_);
        return sharedRoute_;
    }

    // Places a tree at most of the spots Verges recorded and joins them in batches of
    // kTreesPerMesh, so 95 trees make meshes of 40, 40 and 15. The random numbers depend on just
    // the spot's index and the level, so a level looks the same on every run.
    void Trees() {
        std::vector<MeshPart> parts;
        const std::shared_ptr<const Mesh> tree = TrackMeshes::Tree(1.0f);
        const auto flush = [&] {
            if (parts.empty()) return;
            scene_.CreateSceneObject("Trees")->AddComponent<MeshRenderer>(
                Mesh::Deferred([parts = std::move(parts)] { return MeshFactory::Combine(parts); }), palette_.tinted);
            // A moved-from vector has no promised contents, so it is emptied before the next
            // batch.
            parts.clear();
        };
        for (std::size_t i = 0; i < treeSpots_.size(); ++i) {
            const auto [at, sign] = treeSpots_[i];
            const auto key = static_cast<std::uint32_t>(i * 3u + static_cast<std::uint32_t>(level_.level) * 7919u);
            if (Hash(key) < 0.3f) continue;  // gaps, so the rows do not look planted
            // The shift is less than 12 m of the 15 m spacing, so trees of one run keep their
            // order and stay over 3 m apart along the route. The cap keeps the last ones on the
            // route.
            const float s = std::min(at + Hash(key + 1u) * kTreeSpacing * 0.8f, route_.length());
            // Between 45% and 90% of the way across the verge, which keeps trunks off the wall and
            // inside the outer edge.
            const float across = RoadEdge() + TrackScenery::kVergeWidth * (0.45f + 0.45f * Hash(key + 2u));
            const float height = 5.0f + 4.0f * Hash(key + 3u);
            // The height matches the top of the verge strip, so the trees stand on the grass.
            const glm::mat4 place = FrameMatrix(route_.FrameAt(s), sign * across, -0.05f);
            // The shared tree is 1 m tall, so scaling by `height` gives its size in metres. The
            // scale applies before the placement, about the tree's foot, so it does not move the
            // tree. No tint is given, as the tree's mesh carries its own colours.
            parts.push_back({tree, glm::scale(place, glm::vec3(height)), std::nullopt});
            if (parts.size() == kTreesPerMesh) flush();
        }
        // Puts out the last, partly filled batch.
        flush();
    }

    void FinishGantry() {
        const RouteFrame frame = route_.FrameAt(level_.finish.line.at);
        SceneObject* gantry = scene_.CreateSceneObject("FinishGantry");
        // The position comes from the centre line, so the posts stand equally far out on both
        // sides of the road.
        gantry->transform().SetPositionAndRotation(frame.point, level_.finish.line.rotation);
        const float side = RoadEdge() + 0.5f;
        const float height = 6.5f;
        const auto post = MeshFactory::Box({0.5f, height, 0.5f});
        Shape(*gantry, "Post", post, palette_.frame, {-side, 0.5f * height, 0.0f});
        Shape(*gantry, "Post", post, palette_.frame, {side, 0.5f * height, 0.0f});
        // Reaches the outer faces of both posts, which are 0.5 m wide and centred at `side`.
        const float width = 2.0f * side + 0.5f;
        // Setting the lowest bit makes the count odd, so a row starts and ends in the same colour:
        // a width of 12.5 gives 20, which becomes 21.
        const int bands = static_cast<int>(width / 0.6f) | 1;
        const glm::vec3 row{width, 0.6f, 0.3f};
        Shape(*gantry, "Banner", TrackMeshes::StripedBox(row, bands, kBlack, kWhite), palette_.tinted,
              {0.0f, height - 0.3f, 0.0f});
        // The second row sits directly under the first with its colours swapped, which makes a
        // chequered banner.
        Shape(*gantry, "Banner", TrackMeshes::StripedBox(row, bands, kWhite, kBlack), palette_.tinted,
              {0.0f, height - 0.9f, 0.0f});
    }

    // The frame's outer edge is 1.7 m from the centre and its inner edge 1.4 m, the rotor's
    // radius, so the blades just fill the opening.
    void Vents() {
        const std::shared_ptr<Mesh> rotor = TrackMeshes::Rotor(1.4f, 5);
        const std::shared_ptr<Mesh> bar = MeshFactory::Box({3.4f, 0.3f, 0.5f});
        const std::shared_ptr<Mesh> upright = MeshFactory::Box({0.3f, 3.4f, 0.5f});
        for (const LevelData::Vent& vent : level_.vents) {
            SceneObject* housing = scene_.CreateSceneObject("Vent");
            housing->transform().SetPositionAndRotation(vent.place.position, vent.place.rotation);
            Shape(*housing, "Frame", bar, palette_.frame, {0.0f, 1.55f, 0.0f});
            Shape(*housing, "Frame", bar, palette_.frame, {0.0f, -1.55f, 0.0f});
            Shape(*housing, "Frame", upright, palette_.frame, {1.55f, 0.0f, 0.0f});
            Shape(*housing, "Frame", upright, palette_.frame, {-1.55f, 0.0f, 0.0f});
            // What remains below the frame down to the road: at a height of 4 the pole is 2.3 m
            // long, centred 2.85 m below the vent's centre. At 1.7 or less the frame already
            // reaches the road and there is no pole.
            const float pole = vent.place.height - 1.7f;
            if (pole > 0.0f) {
                Shape(*housing, "Pole", MeshFactory::Box({0.3f, pole, 0.3f}), palette_.frame,
                      {0.0f, -1.7f - 0.5f * pole, 0.0f});
            }
            // The rotor is a child of its own, so it can turn and fade without the frame. It, not
            // the housing, is what goes into built_.vents.
            SceneObject* blades = Shape(*housing, "Rotor", rotor, palette_.ventBlades, Vector3::zero);
            blades->AddComponent<VentController>()->_speed = vent.speed;
            // A tap on the blades knocks them and fades them out; the volume only catches the tap.
            auto* tapVolume = blades->AddComponent<SphereCollider>();
            tapVolume->SetRadius(1.5f);
            tapVolume->SetIsTrigger(true);
            blades->AddComponent<Animate>();
            built_.vents.emplace_back(blades);
        }
    }

    void Arrows() {
        const std::shared_ptr<Mesh> sign = TrackMeshes::Chevron(1.3f);
        for (const LevelData::ArrowRow& row : level_.arrowRows) {
            SceneObject* holder = scene_.CreateSceneObject("ArrowRow");
            // Each row has its own material because its colour comes from the level, and the
            // arrows of the row share it.
            const auto normal = std::make_shared<Material>(
                Material{{row.normal.r, row.normal.g, row.normal.b, row.normal.a}, nullptr});
            // The chevron points right; turned about its facing it points left.
            const Quaternion pointing = row.pointing == RoadSide::Left ? Quaternion::Euler(0.0f, 0.0f, 180.0f)
                                                                        : Quaternion::identity;
            auto* chase = holder->AddComponent<ArrowWithEffect>();
            chase->normal = row.normal;
            chase->hilighted = row.hilighted;
            for (std::size_t i = 0; i < row.arrows.size(); ++i) {
                SceneObject* arrow = holder->CreateChild("Arrow" + std::to_string(i));
                // `pointing` is on the right, so the half turn happens about the arrow's own
                // facing before the arrow is turned to its place. The other order would turn it
                // about the world's z axis.
                arrow->transform().SetPositionAndRotation(row.arrows[i].position, row.arrows[i].rotation * pointing);
                chase->arrows.emplace_back(arrow->AddComponent<MeshRenderer>(sign, normal));
            }
            built_.arrowRows.emplace_back(holder);
        }
    }

    Scene& scene_;
    const LevelData& level_;
    // Refers into level_, so it is good just while the level lives. Deferred meshes take
    // SharedRoute() instead.
    const RouteSpline& route_;
    std::shared_ptr<const RouteSpline> sharedRoute_;
    const TrackPalette& palette_;
    BuiltTrack& built_;
    std::vector<std::pair<float, Vector3>> samples_;  // route points kVergeStep apart
    std::unordered_map<uint64_t, std::vector<size_t>> squares_;  // samples_ by Square()
    std::vector<std::pair<float, float>> treeSpots_;  // distance along the route, side (-1 left)
};

}  // namespace

void TrackScenery::Build(Scene& scene, const LevelData& level, const TrackPalette& palette, BuiltTrack& built) {
    Scenery(scene, level, palette, built).Build();
}

std::shared_ptr<Mesh> TrackScenery::Markings(const LevelData& level) {
    // Copies the route and both numbers, so the level need not outlive the mesh's making.
    return Mesh::Deferred([route = level.route, roadWidth = level.roadWidth, finish = level.finish.line.at] {
        return Markings(route, roadWidth, finish);
    });
}

// Builds the markings at once, in one mesh: two edge lines, a dashed centre line and the finish
// squares. Colours are tints per part, so a single white material can draw them.
std::shared_ptr<Mesh> TrackScenery::Markings(const RouteSpline& route, float roadWidth, float finish) {
    const float length = route.length();
    const float edge = 0.5f * roadWidth - 0.45f;
    std::vector<MeshPart> parts{
        {Strip(route, 0.0f, length, -edge, 0.2f, kLift), glm::mat4(1.0f), kWhite},
        {Strip(route, 0.0f, length, edge, 0.2f, kLift), glm::mat4(1.0f), kWhite},
    };
    // Dashes are 4 m long with 8 m gaps, and one that would reach the route's end is left out: a
    // 30 m route gets 2 to 6 and 14 to 18, but not 26 to 30.
    for (float s = 2.0f; s + 4.0f < length; s += 12.0f) {
        parts.push_back({Strip(route, s, s + 4.0f, 0.0f, 0.25f, kLift), glm::mat4(1.0f), kWhite});
    }
    // Two rows of squares across the road at the finish line.
    const std::shared_ptr<const Mesh> square = MeshFactory::Box({1.0f, 0.02f, 1.0f});
    // Whole squares only, centred on the road: a width of 9.5 gives 9 squares, with offsets from
    // -4 to 4.
    const int across = static_cast<int>(roadWidth);
    for (int row = 0; row < 2; ++row) {
        // The rows are centred half a metre before and after the finish, so they meet on the line
        // itself.
        const RouteFrame frame = route.FrameAt(finish + static_cast<float>(row) - 0.5f);
        for (int i = 0; i < across; ++i) {
            const float offset = -0.5f * static_cast<float>(across) + static_cast<float>(i) + 0.5f;
            parts.push_back({square, FrameMatrix(frame, offset, kLift), (i + row) % 2 == 0 ? kBlack : kWhite});
        }
    }
    return MeshFactory::Combine(parts);
}
