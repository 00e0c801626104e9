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

# One time stands for every file time: the date of the newest entry of the changelog, which is
# the release being built, as Debian's own packages do. A SOURCE_DATE_EPOCH the builder has set
# wins, as everywhere else.
set(SEGCODE_CHANGELOG "${PROJECT_SOURCE_DIR}/packaging/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${SEGCODE_CHANGELOG}")
file(STRINGS "${SEGCODE_CHANGELOG}" trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT trailer MATCHES "^ -- [^<]+<[^>]+>  ([A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+ [0-9:]+ [-+][0-9]+)$")
  message(FATAL_ERROR "${SEGCODE_CHANGELOG}: the newest entry has no trailer line "
                      "' -- Name <address>  Day, DD Mon YYYY HH:MM:SS +ZZZZ'")
endif()
execute_process(COMMAND date -u -d "${CMAKE_MATCH_1}" +%s
                OUTPUT_VARIABLE SEGCODE_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(SEGCODE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  set(SEGCODE_SOURCE_DATE_EPOCH "${SEGCODE_RELEASE_EPOCH}")
endif()
# The release date in the AppStream file, as string(TIMESTAMP) gives it for that time.
set(saved "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} "${SEGCODE_RELEASE_EPOCH}")
string(TIMESTAMP SEGCODE_RELEASE_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved}")
if(saved STREQUAL "")
  unset(ENV{SOURCE_DATE_EPOCH})
endif()

# Qt's resource compiler stores each file's time in the program; the build's custom commands
# (rcc among them) see the fixed time instead of the clone's.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
             "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${SEGCODE_SOURCE_DATE_EPOCH}")
