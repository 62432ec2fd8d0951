# Helpers shared by every target of the project.

option(BRENSO_WERROR "Treat warnings in the project's own code as errors" ON)
set(BRENSO_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# Only the project's own targets take these flags; outside libraries come in as imported targets,
# whose headers are system headers and so never warn.
if(BRENSO_WERROR)
  list(APPEND BRENSO_WARNINGS -Werror)
endif()
# The simulation must compute the same bits on every device and compiler: no fused multiply-add
# contraction, no fast-math.
set(BRENSO_DETERMINISM_FLAGS -ffp-contract=off -fno-fast-math)

# Where resources are found: the shipped data in the source tree, and the art, fonts and sounds the
# build generates from their sources (tools/).
set(BRENSO_ASSETS_DIR ${PROJECT_SOURCE_DIR}/assets)
set(BRENSO_GENERATED_ASSETS_DIR ${PROJECT_BINARY_DIR}/generated-assets)

# How many times longer the tests of this build may wait for a condition (tests/support/WaitBudget.h):
# the sanitizer builds run the game several times slower.
set(BRENSO_TEST_TIME_SCALE 1)
if(BRENSO_SANITIZE OR BRENSO_SANITIZE_THREAD)
  set(BRENSO_TEST_TIME_SCALE 4)
endif()

if(BRENSO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(BRENSO_SANITIZE_THREAD)
  if(BRENSO_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer: choose one")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Adds every subfolder of DIR (recursively, in sorted order) that holds a CMakeLists.txt.
function(brenso_add_subdirectories dir)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${dir})
    return()
  endif()
  if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${PROJECT_SOURCE_DIR}/${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child})
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${child})
      brenso_add_subdirectories(${rel})
    endif()
  endforeach()
endfunction()

# Whether the window, input and sound backends on SDL2, OpenGL and SDL_mixer are built. Simulation
# builds (cross compiled for processors those libraries are not installed for) have none: their
# layers take the headless backends instead.
if(BRENSO_SIMULATION_ONLY)
  set(BRENSO_WITH_SDL OFF)
else()
  set(BRENSO_WITH_SDL ON)
endif()

# brenso_library(<name> [DEPS <targets...>] [PRIVATE_DEPS <targets...>]
#                [SDL_SOURCES <files...>] [SDL_DEPS <targets...>] [HEADLESS_SOURCES <files...>])
# A static library of every .cpp in the calling folder (recursively). Headers are included as
# "platform/<layer>/<File>.h" or "game/<folder>/<File>.h". A layer with an SDL backend names its
# files (and the libraries they need) in SDL_SOURCES and SDL_DEPS, and the files that stand in for
# them in a build without SDL in HEADLESS_SOURCES; only one of the two sets is compiled.
function(brenso_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;SDL_SOURCES;SDL_DEPS;HEADLESS_SOURCES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(BRENSO_WITH_SDL)
    set(left_out ${ARG_HEADLESS_SOURCES})
    list(APPEND ARG_DEPS ${ARG_SDL_DEPS})
  else()
    set(left_out ${ARG_SDL_SOURCES})
  endif()
  foreach(file ${ARG_SDL_SOURCES} ${ARG_HEADLESS_SOURCES})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${file})
      message(FATAL_ERROR "${name}: backend source ${file} does not exist")
    endif()
  endforeach()
  foreach(file ${left_out})
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs} ${hdrs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${BRENSO_WARNINGS} ${BRENSO_DETERMINISM_FLAGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# brenso_executable(<name> [DEPS <targets...>]): every .cpp of the calling folder.
function(brenso_executable name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${BRENSO_WARNINGS} ${BRENSO_DETERMINISM_FLAGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# brenso_test(<name> [DEPS <targets...>] [LABELS <labels...>]): a GoogleTest executable of every
# .cpp in the calling folder, its cases registered with CTest. Tests run with the source folder
# available as BRENSO_SOURCE_DIR so fixtures can be found beside the tests. The label "threads"
# marks a test that runs code on more than one thread: the thread-sanitizer build runs those.
function(brenso_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${BRENSO_WARNINGS} ${BRENSO_DETERMINISM_FLAGS})
  target_compile_definitions(${name} PRIVATE
    BRENSO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BRENSO_BINARY_DIR="${PROJECT_BINARY_DIR}"
    BRENSO_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(BRENSO_TEST_TIME_SCALE GREATER 1)
    target_compile_definitions(${name} PRIVATE BRENSO_TEST_TIME_SCALE=${BRENSO_TEST_TIME_SCALE})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
  if("threads" IN_LIST ARG_LABELS)
    set_property(GLOBAL APPEND PROPERTY BRENSO_THREADED_TESTS ${name})
  endif()
endfunction()

# The target "threaded_tests" builds every test labelled "threads" (and what they run), so the
# thread-sanitizer build compiles no more than it runs. Called once, after every folder is added.
function(brenso_add_threaded_tests_target)
  get_property(tests GLOBAL PROPERTY BRENSO_THREADED_TESTS)
  add_custom_target(threaded_tests)
  if(tests)
    add_dependencies(threaded_tests ${tests})
  endif()
endfunction()

# brenso_link_components(<target> <libraries...>): links libraries whose components are only named
# in scene and template files. Their registrations are static initialisers that nothing else
# references, so the whole archive must be kept or the linker drops them.
function(brenso_link_components target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE ${lib})
    # One SHELL: group per library: CMake de-duplicates repeated plain options.
    target_link_options(${target} PRIVATE
      "SHELL:-Wl,--whole-archive $<TARGET_FILE:${lib}> -Wl,--no-whole-archive")
  endforeach()
endfunction()

# The libraries whose components the game's scenes and templates name: the game and every program
# that plays its levels link them all (brenso_link_components).
set(BRENSO_GAME_COMPONENT_LIBRARIES brenso_game_runner brenso_game_level brenso_game_model brenso_game_services
    brenso_game_framework brenso_game_rooms brenso_game_screens brenso_toolkit brenso_render brenso_touch
    brenso_skeletal brenso_lines)

# Compile definitions that tell an executable or a test where the resource roots are.
function(brenso_asset_roots target)
  target_compile_definitions(${target} PRIVATE
    BRENSO_ASSETS_DIR="${BRENSO_ASSETS_DIR}"
    BRENSO_GENERATED_ASSETS_DIR="${BRENSO_GENERATED_ASSETS_DIR}")
  # Generated by tools/ (defined later in the configure run, resolved when generating).
  add_dependencies(${target} brenso_generated_art brenso_sounds)
endfunction()
