#pragma once

#include <cstdint>

// A number for each mesh and material as it is made, rising. The renderer groups its draws by
// these rather than by where the objects sit in memory, so surfaces at exactly the same depth
// come out the same on every run.
std::uint64_t NextDrawOrder();
