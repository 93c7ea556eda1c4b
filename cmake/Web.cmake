# The browser build: the same game compiled to WebAssembly, linked twice from one set of objects:
#   racer.html (+ .js, .wasm, .data)  the page, with the assets and the fonts packed beside it
#   racer-node.js (+ .wasm)           the same program for node, on the real file system, for the
#                                     headless runs that must match the desktop build's races
# SDL2 and Bullet come from the folder scripts/install-web-deps builds (RACER_WEB_DEPS); the
# header-only libraries from Debian's -dev packages. A file under a web/ folder of the engine layer
# takes the place of the file of the same name one folder up.
set(RACER_WEB_DEPS "$ENV{RACER_WEB_DEPS}" CACHE PATH "Folder scripts/install-web-deps built SDL2 and Bullet into")
if(NOT RACER_WEB_DEPS)
  set(RACER_WEB_DEPS "$ENV{HOME}/.cache/racer/web-deps")
endif()
set(RACER_WEB_PREFIX ${RACER_WEB_DEPS}/prefix)
if(NOT EXISTS ${RACER_WEB_PREFIX}/lib/libSDL2.a OR NOT EXISTS ${RACER_WEB_PREFIX}/lib/libBulletDynamics.a)
  message(FATAL_ERROR "no SDL2 and Bullet for the browser in ${RACER_WEB_DEPS}: run scripts/install-web-deps")
endif()

# Debian's headers of the header-only libraries, each folder alone: /usr/include as a whole would
# bring the desktop's C library headers in.
set(RACER_WEB_HEADERS ${CMAKE_BINARY_DIR}/debian-headers)
foreach(folder glm nlohmann CLI spdlog fmt)
  if(NOT EXISTS ${RACER_WEB_HEADERS}/${folder})
    file(MAKE_DIRECTORY ${RACER_WEB_HEADERS})
    file(CREATE_LINK /usr/include/${folder} ${RACER_WEB_HEADERS}/${folder} SYMBOLIC)
  endif()
endforeach()

set(RACER_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers
  # The compiler finds the coroutine machinery only in its library's experimental header.
  -Wno-deprecated-experimental-coroutine
  # The browser's inline JavaScript names its arguments $0, $1, ...
  -Wno-dollar-in-identifier-extension)
if(RACER_WERROR)
  list(APPEND RACER_WARNINGS -Werror)
endif()

# Threads as on the desktop (the worker pool, the analytics delivery): the page needs its
# cross-origin isolation headers for them. Exceptions are the engine's own, not JavaScript's.
# Routines hand over to one another by tail calls (a coroutine resuming the next one).
set(RACER_WEB_FLAGS -pthread -fwasm-exceptions -mtail-call)
set(RACER_PORTABLE_NAMES ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/core/web/PortableFloatNames.h)

function(racer_web_sources out)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${ARGN})
  set(kept)
  foreach(file ${all})
    get_filename_component(folder ${file} DIRECTORY)
    get_filename_component(name ${file} NAME)
    if(file MATCHES "/src/platform/analytics/http/")
      continue()
    endif()
    # A web/ file replaces its namesake one folder up.
    if(NOT folder MATCHES "/web$" AND EXISTS ${folder}/web/${name})
      continue()
    endif()
    list(APPEND kept ${file})
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

racer_web_sources(RACER_WEB_SOURCES src/*.cpp)
list(REMOVE_ITEM RACER_WEB_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/src/main.cpp)

add_library(racer_web_objects OBJECT ${RACER_WEB_SOURCES})
target_include_directories(racer_web_objects PUBLIC src)
target_include_directories(racer_web_objects SYSTEM PUBLIC ${RACER_WEB_HEADERS} /usr/include/stb
  ${RACER_WEB_PREFIX}/include/bullet)
# Not a system folder: those come after the compiler's own, which hold an old SDL of the same names.
target_include_directories(racer_web_objects PUBLIC ${RACER_WEB_PREFIX}/include/SDL2)
target_compile_options(racer_web_objects PUBLIC ${RACER_WEB_FLAGS} -include ${RACER_PORTABLE_NAMES}
  PRIVATE ${RACER_WARNINGS})
target_compile_definitions(racer_web_objects PUBLIC GLM_FORCE_SILENT_WARNINGS GLM_ENABLE_EXPERIMENTAL
  SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY PRIVATE RACER_SOURCE_ASSETS="/assets")

set(RACER_WEB_LIBS ${RACER_WEB_PREFIX}/lib/libSDL2.a ${RACER_WEB_PREFIX}/lib/libBulletDynamics.a
  ${RACER_WEB_PREFIX}/lib/libBulletCollision.a ${RACER_WEB_PREFIX}/lib/libLinearMath.a)
set(RACER_WEB_LINK ${RACER_WEB_FLAGS} -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=256MB -sTOTAL_STACK=8MB -sPTHREAD_POOL_SIZE=8 -sFETCH=1
  "SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/web/library-keep.js"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=racer_keep_audio_helpers)

# The page.
add_executable(racer_page src/main.cpp)
set_target_properties(racer_page PROPERTIES OUTPUT_NAME racer SUFFIX .html)
target_link_libraries(racer_page PRIVATE racer_web_objects ${RACER_WEB_LIBS})
set(RACER_FONTS /usr/share/fonts/truetype/dejavu)
target_link_options(racer_page PRIVATE ${RACER_WEB_LINK} -sMINIFY_HTML=0 -sEXIT_RUNTIME=0 -lidbfs.js
  "SHELL:--shell-file ${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${RACER_FONTS}/DejaVuSans.ttf@${RACER_FONTS}/DejaVuSans.ttf"
  "SHELL:--preload-file ${RACER_FONTS}/DejaVuSans-Bold.ttf@${RACER_FONTS}/DejaVuSans-Bold.ttf")
set_property(TARGET racer_page APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html)
# The page is served as index.html.
add_custom_command(TARGET racer_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy racer.html index.html WORKING_DIRECTORY ${CMAKE_BINARY_DIR})

# The same program for node: the real file system and the shell's environment.
set(RACER_NODE_PRE ${CMAKE_BINARY_DIR}/node-pre.js)
configure_file(web/node-pre.js.in ${RACER_NODE_PRE} @ONLY)
add_executable(racer_node src/main.cpp)
set_target_properties(racer_node PROPERTIES OUTPUT_NAME racer-node SUFFIX .js)
target_link_libraries(racer_node PRIVATE racer_web_objects ${RACER_WEB_LIBS})
target_link_options(racer_node PRIVATE ${RACER_WEB_LINK} -sENVIRONMENT=node,worker -sNODERAWFS=1 -sEXIT_RUNTIME=1
  -sWASM_ASYNC_COMPILATION=0 "SHELL:--pre-js ${RACER_NODE_PRE}")
set_property(TARGET racer_node APPEND PROPERTY LINK_DEPENDS ${RACER_NODE_PRE})
# Not our code: built as it comes.
set_source_files_properties(src/platform/render/web/StbLibrary.cpp PROPERTIES COMPILE_OPTIONS "-w")
