#pragma once

class Scene;

// Scene 16, the garage: the car models on a lit turntable, the money, browsing, buying, paint and
// upgrades, the money advert, settings and the way on to the next race.
struct GarageScene {
    static void Build(Scene& scene);
};
