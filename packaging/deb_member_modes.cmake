# Run by cpack on the .deb files it has made. The three members of a .deb (debian-binary and
# the control and data archives) are files cpack writes and then stores with their modes, which
# the umask of whoever packs decided. dpkg reads none of these modes; the same package must
# still be the same bytes: each member's mode becomes 644.
#
# A .deb is an ar archive: an 8-byte signature, then per member a 60-byte text header (the mode
# in octal at offset 40, 8 bytes wide; the size in decimal at offset 48, 10 bytes wide) and the
# member's bytes, padded to an even length.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" total)
  file(READ "${package}" signature LIMIT 8)
  if(NOT signature STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${package} is not an ar archive")
  endif()
  set(offset 8)
  while(offset LESS total)
    file(READ "${package}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 size)
    string(STRIP "${size}" size)
    string(SUBSTRING "${header}" 58 2 magic)
    if(NOT size MATCHES "^[0-9]+$" OR NOT magic STREQUAL "`\n")
      message(FATAL_ERROR "${package}: no ar member header at byte ${offset}")
    endif()
    math(EXPR mode_at "${offset} + 40")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo_append "100644  "
                    COMMAND dd "of=${package}" bs=1 seek=${mode_at} conv=notrunc status=none
                    COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR offset "${offset} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()
