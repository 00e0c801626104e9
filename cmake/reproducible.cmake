# The same source gives the same bytes in any folder, at any time, whatever the clone's file
# times: the program (its build id hashes the debug information, paths included), the resources
# embedded in it and the packages.

# Paths in debug information, assertions and __FILE__ are relative to the source folder.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" NORMALIZE binary_in_source)
if(NOT binary_in_source)
  add_compile_options("-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
endif()
# Nothing may depend on the day of the build.
add_compile_options(-Wdate-time)

# One time stands for every file time: the release's, as Debian's own packages take it from
# their changelog. A SOURCE_DATE_EPOCH the builder has set wins, as everywhere else.
include(${CMAKE_CURRENT_LIST_DIR}/release.cmake)
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(SEGCODE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  set(SEGCODE_SOURCE_DATE_EPOCH "${SEGCODE_RELEASE_EPOCH}")
endif()

# Qt's resource compiler stores each file's time in the program; the build's custom commands
# (rcc among them) see the fixed time instead of the clone's.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
             "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${SEGCODE_SOURCE_DATE_EPOCH}")

# The linker writes the time of the link into a Windows program's header unless told not to.
if(WIN32)
  add_link_options(LINKER:--no-insert-timestamp)
endif()
