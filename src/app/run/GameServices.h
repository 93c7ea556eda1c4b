#pragma once

struct LaunchOptions;

// The engine's services a run of the game needs, for as long as it lives: the log, the data
// folder and its preferences, the seeded randomness, the scene list, the configuration with the
// command line's say over it, analytics and adverts. One at a time, as the engine is one.
class GameServices {
public:
    explicit GameServices(const LaunchOptions& options);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;
};
