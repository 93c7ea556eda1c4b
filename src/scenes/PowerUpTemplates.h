#pragma once

class GameManager;
class Scene;

// The race's power-up templates and the physics layers the shield relies on.
class PowerUpTemplates {
public:
    // Rocket (with its trail and explosion) and shield, handed to the race controller.
    static void Build(Scene& scene, GameManager& manager);
    // The shield layer passes through bots, traps and trap frames; the layer the car leaves a
    // shield on collides exactly as the player's own layer does.
    static void SetShieldLayers();
};
