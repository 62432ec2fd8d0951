# Every outside library, found once and offered as an imported target: the simulation's, then
# those of the presentation, the tools and the tests.
include(cmake/SimulationDependencies.cmake)
find_package(GTest REQUIRED)
include(GoogleTest)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
# Optional: with it the sound device's library complaints go to the log file, not the terminal.
pkg_check_modules(ALSA QUIET IMPORTED_TARGET alsa)

if(BRENSO_BENCH)
  find_package(benchmark REQUIRED)
  find_package(box2d 2.4 QUIET)
endif()

# Dear ImGui for the developers' immediate-mode panels. The package ships its SDL2 and OpenGL 3
# backends as sources only; they are built here as a library of their own, outside the project's
# warning flags. The OpenGL backend reaches GL through libepoxy, the loader the game uses, rather
# than through a loader of its own.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_get_variable(IMGUI_PREFIX imgui prefix)
set(IMGUI_BACKEND_SOURCES ${IMGUI_PREFIX}/share/doc/libimgui-dev/examples/backends)
find_file(IMGUI_SDL_BACKEND imgui_impl_sdl.cpp PATHS ${IMGUI_BACKEND_SOURCES} NO_DEFAULT_PATH REQUIRED)
find_file(IMGUI_OPENGL3_BACKEND imgui_impl_opengl3.cpp PATHS ${IMGUI_BACKEND_SOURCES} NO_DEFAULT_PATH REQUIRED)
add_library(imgui_backends STATIC ${IMGUI_SDL_BACKEND} ${IMGUI_OPENGL3_BACKEND})
target_include_directories(imgui_backends SYSTEM PUBLIC ${IMGUI_INCLUDE_DIRS} ${IMGUI_PREFIX}/include/imgui/backends)
target_link_libraries(imgui_backends PUBLIC PkgConfig::IMGUI PkgConfig::SDL2 PkgConfig::EPOXY)
target_compile_definitions(imgui_backends PRIVATE IMGUI_IMPL_OPENGL_LOADER_CUSTOM)
target_compile_options(imgui_backends PRIVATE -include epoxy/gl.h)
