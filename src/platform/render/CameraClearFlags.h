#pragma once

// What a camera fills the picture with before drawing.
enum class CameraClearFlags {
    Skybox,      // the scene's sky colour (RenderSettings::skyColor)
    SolidColor,  // the camera's backgroundColor, alpha included
};
