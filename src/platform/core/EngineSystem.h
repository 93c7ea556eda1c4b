#pragma once

// A backend that hooks into the frame: physics, input, tweens, rendering.
// Systems are created on first use and live until the engine is reset.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Lower runs first within each phase.
    virtual int order() const { return 0; }
    // After every FixedUpdate pass, once per fixed step.
    virtual void FixedStep(float) {}
    // Before Update: input sampling.
    virtual void BeforeUpdate() {}
    // After LateUpdate: tweens.
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    // After a scene's objects are gone, before the next scene is built.
    virtual void SceneUnloaded() {}
};
