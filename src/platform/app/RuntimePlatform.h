/*
 * Names the two kinds of platform the program distinguishes.
 */
#pragma once

enum class RuntimePlatform { Desktop, Android };
