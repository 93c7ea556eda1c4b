/*
 * Names the two answers to whether a network can be reached.
 */
#pragma once

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };
