/*
 * Names the platforms the game can run as.
 */
#pragma once

enum class PlatformKind { Desktop, Android };
