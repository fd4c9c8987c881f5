# The libraries of the web build, as scripts/build-web-deps leaves them, under the names the
# desktop build's own finds give.
set(BIRDLANDS_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web-deps/prefix" CACHE PATH
  "the WebAssembly libraries made by scripts/build-web-deps")
set(web_inc "${BIRDLANDS_WEB_DEPS}/include")
set(web_lib "${BIRDLANDS_WEB_DEPS}/lib")
if(NOT EXISTS "${web_lib}/libSDL2.a" OR NOT EXISTS "${web_lib}/libimgui.a")
  message(FATAL_ERROR "no WebAssembly libraries in ${BIRDLANDS_WEB_DEPS}: run scripts/build-web-deps")
endif()

# Header-only libraries of the host, each through a folder of its own: pointing at all of
# /usr/include would bring in the host's C library headers.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${web_inc}/host-json")
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${web_lib}/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${web_inc}")
set(BULLET_INCLUDE_DIRS "${web_inc}/bullet")
set(BULLET_LIBRARIES "${web_lib}/libBulletDynamics.a" "${web_lib}/libBulletCollision.a" "${web_lib}/libLinearMath.a")
set(RECAST_INCLUDE_DIR "${web_inc}/recastnavigation")
set(RECAST_LIB "${web_lib}/libRecast.a")
set(DETOUR_LIB "${web_lib}/libDetour.a")
set(DETOUR_CROWD_LIB "${web_lib}/libDetourCrowd.a")

add_library(web_sdl2 STATIC IMPORTED)
set_target_properties(web_sdl2 PROPERTIES IMPORTED_LOCATION "${web_lib}/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "${web_inc}/SDL2")
add_library(web_imgui STATIC IMPORTED)
set_target_properties(web_imgui PROPERTIES IMPORTED_LOCATION "${web_lib}/libimgui.a"
  INTERFACE_INCLUDE_DIRECTORIES "${web_inc}/imgui;${web_inc}/host-stb")

# clang 14's coroutines over libc++ 14's <experimental/coroutine> work as C++20's.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The game catches its own exceptions (content errors, a throwing update): WebAssembly's own
# exception handling, which browsers run natively, instead of emcc's default of none caught.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
