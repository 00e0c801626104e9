# The release being built: the newest entry of packaging/changelog gives its date, for the
# AppStream file and as the time every file of the build stands at.
set(SEGCODE_CHANGELOG "${PROJECT_SOURCE_DIR}/packaging/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${SEGCODE_CHANGELOG}")
file(STRINGS "${SEGCODE_CHANGELOG}" trailer REGEX "^ -- " LIMIT_COUNT 1)
set(rfc2822 "[A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+ [0-9:]+ [-+][0-9]+")
if(NOT trailer MATCHES "^ -- [^<]+<[^>]+>  (${rfc2822})$")
  message(FATAL_ERROR "${SEGCODE_CHANGELOG}: the newest entry has no trailer line "
                      "' -- Name <address>  Day, DD Mon YYYY HH:MM:SS +ZZZZ'")
endif()
execute_process(COMMAND date -u -d "${CMAKE_MATCH_1}" +%s
                OUTPUT_VARIABLE SEGCODE_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
# string(TIMESTAMP) formats the time SOURCE_DATE_EPOCH holds: the release's, for the moment.
set(saved "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} "${SEGCODE_RELEASE_EPOCH}")
string(TIMESTAMP SEGCODE_RELEASE_DATE "%Y-%m-%d" UTC)
if(saved STREQUAL "")
  unset(ENV{SOURCE_DATE_EPOCH})
else()
  set(ENV{SOURCE_DATE_EPOCH} "${saved}")
endif()
