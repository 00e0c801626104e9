# How every package's files are installed, as Debian installs its own: programs stripped of the
# compiler's notes, man pages and the changelog compressed the same way every time, the licence
# and the changelog in the package's doc folder. Each package installs from the component of its
# own name. Every target whose output a package holds is listed in the global property
# SEGCODE_PACKAGED_TARGETS.
include(GNUInstallDirs)

# Directories the install makes are asked to be 755; mkdir still takes the umask off, so
# cpack sets them again in its staging folder (packaging/staged_permissions.cmake).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

find_program(SEGCODE_GZIP gzip REQUIRED)

# segcode_gzip(SOURCE OUTPUT): OUTPUT compressed at build time as Debian compresses documentation:
# at the highest level and with no file name or time in the header, so the same bytes every time.
function(segcode_gzip source output)
  get_filename_component(name "${output}" NAME_WLE)
  get_filename_component(folder "${output}" DIRECTORY)
  add_custom_command(OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${folder}/${name}"
    COMMAND "${SEGCODE_GZIP}" -9nf "${folder}/${name}"
    DEPENDS "${source}" VERBATIM)
  string(MAKE_C_IDENTIFIER "gzip_${name}" target)
  add_custom_target(${target} ALL DEPENDS "${output}")
  set_property(GLOBAL APPEND PROPERTY SEGCODE_PACKAGED_TARGETS ${target})
endfunction()

set(SEGCODE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
# One changelog for the whole source, as every package of a Debian source carries.
set(SEGCODE_CHANGELOG_GZ "${PROJECT_BINARY_DIR}/changelog.gz")
segcode_gzip("${SEGCODE_CHANGELOG}" "${SEGCODE_CHANGELOG_GZ}")

# segcode_install_docs(PACKAGE): the licence as copyright and the changelog, where Debian
# wants them in every package.
function(segcode_install_docs package)
  set(folder "${CMAKE_INSTALL_DATADIR}/doc/${package}")
  install(FILES "${SEGCODE_LICENSE}" DESTINATION "${folder}" RENAME copyright
          COMPONENT ${package})
  install(FILES "${SEGCODE_CHANGELOG_GZ}" DESTINATION "${folder}" COMPONENT ${package})
endfunction()

# segcode_install_man(PAGE PACKAGE): a manual page of section 1, compressed.
function(segcode_install_man page package)
  get_filename_component(name "${page}" NAME)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/man/${name}.gz")
  segcode_gzip("${page}" "${output}")
  install(FILES "${output}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT ${package})
endfunction()

# segcode_install_program(TARGET PACKAGE): a program under bin. A packaged copy is stripped as
# Debian strips, so the compiler's .comment notes go as well.
function(segcode_install_program target package)
  # Qt's standard set-up points installed programs at $ORIGIN/../lib; ours link only the
  # system's libraries, and Debian rejects a search path there is no need for.
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "")
  install(TARGETS ${target} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT ${package})
  set_property(GLOBAL APPEND PROPERTY SEGCODE_PACKAGED_TARGETS ${target})
  set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}")
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"${installed}/$<TARGET_FILE_NAME:${target}>\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT ${package})
endfunction()
