#pragma once

#include <string>

// Why a load or a show failed, in words for the log.
struct AdError {
    std::string message;
};
