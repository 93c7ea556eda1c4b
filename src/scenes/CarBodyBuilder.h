#pragma once

#include "economy/CarBody.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/render/Mesh.h"

#include <memory>

struct CarChassis;

// A car body's meshes, one per material, and the points of its collider. Car space: x right,
// y up, z forward, the ground at y = 0.
struct CarBodyMeshes {
    std::shared_ptr<Mesh> paint;
    std::shared_ptr<Mesh> glass;
    // Bumpers, grille, bed liner, spare wheel: coloured by vertex tints under a white material.
    std::shared_ptr<Mesh> trim;
    // Head and tail lamps, tinted the same way.
    std::shared_ptr<Mesh> lights;
    // The body's shell for a convex collider: the lower body as a box, and the cabin.
    CollisionMesh hull;
};

// Low-poly car bodies from boxes: a lower body with its bonnet, a cabin glazed with panes, and
// each shape's own pieces (the pickup's open bed, the sports car's wing, the off-roader's
// spare wheel, ...).
class CarBodyBuilder {
public:
    static CarBodyMeshes Build(const CarBody& body, const CarChassis& chassis);
    // A tyre on a rim with crossed spokes, so a turning wheel shows it; axle along x, centred.
    static std::shared_ptr<Mesh> Wheel(float radius, float width);
};
