/*
 * Names one side of the road, or both at once.
 */
#pragma once

enum class RoadSide { Left, Right, Both };
