# The browser build, configured with emcmake (make web): the libraries come from build/web-deps/
# (scripts/web-deps builds them once per machine), the game's content is packed into the page's data
# file, and nothing of the host's /usr/include is searched.
set(CROWNFIELD_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
  "Where scripts/web-deps installed the libraries built for the browser")
if(NOT EXISTS "${CROWNFIELD_WEB_DEPS}/include/nlohmann")
  message(FATAL_ERROR "No web libraries in ${CROWNFIELD_WEB_DEPS}: run scripts/web-deps first (make web does)")
endif()
list(PREPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}/web")
list(PREPEND CMAKE_FIND_ROOT_PATH "${CROWNFIELD_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${CROWNFIELD_WEB_DEPS}")
# Our SDL2, not the package file of emscripten's own SDL port (which would download the port).
set(SDL2_DIR "${CROWNFIELD_WEB_DEPS}/lib/cmake/SDL2" CACHE PATH "SDL2 built for the browser" FORCE)
include_directories(SYSTEM "${CROWNFIELD_WEB_DEPS}/include")

# The content folder as the game sees it inside the page's file system.
set(CROWNFIELD_WEB_CONTENT_DIR "/content")

# The browser's C++ library has coroutines under std::experimental only (engine/routines/Coroutine.h);
# its compiler warns that it will drop them, which a newer emscripten's library no longer needs.
add_compile_options(-Wno-deprecated-experimental-coroutine)
