# Precompiled headers of what nearly every file includes: the standard library's containers,
# the maths library and, in the tests, the test framework. A build without a compiler launcher
# (CI, a fresh machine) gains from them; a compiler cache does not store compiles that read one,
# so with a launcher set they are left off and the cache stays the faster path.
option(RACER_PRECOMPILED_HEADERS "Precompile the headers nearly every file includes" ON)
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(RACER_PRECOMPILED_HEADERS OFF)
endif()
# What GCC warns of at -O2 depends on what it inlines, and a precompiled header changes that (GCC 12
# then sees out-of-bounds copies inside std::string that are not there), so its optimised builds go
# without: they compile each file from its own includes, as they always did.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(RACER_PRECOMPILED_HEADERS OFF)
endif()

set(RACER_PCH_STANDARD <algorithm> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional> <set>
  <string> <typeindex> <unordered_map> <utility> <vector>)
set(RACER_PCH_MATHS <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# racer_precompile(TARGET HEADER...): TARGET's files see HEADER... first, read from one precompiled file.
function(racer_precompile target)
  if(RACER_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# racer_precompile_from(TARGET FROM): TARGET reads FROM's precompiled file (their flags must agree).
function(racer_precompile_from target from)
  if(RACER_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
