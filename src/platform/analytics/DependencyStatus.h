#pragma once

// The outcome of the analytics client's start-up check.
enum class DependencyStatus { Available, UnavailableDisabled };
