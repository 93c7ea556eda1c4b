#pragma once

// What a fired power-up does to the race: Begin as it fires, End once its time is up.
class PowerUpEffect {
public:
    virtual ~PowerUpEffect() = default;
    virtual void Begin() = 0;
    virtual void End() {}
};
