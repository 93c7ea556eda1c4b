#pragma once

#include <string>

// One named string parameter of an analytics event.
struct AnalyticsParameter {
    std::string name;
    std::string value;
};
