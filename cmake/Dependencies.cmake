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
