# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix thread model, so that
# std::thread and std::mutex work), on Debian 12 or later.
#
# The programs are linked statically against the C and C++ run time and winpthread, so each .exe
# runs on a plain Windows 10 or 11 with no DLL beside it: it imports only Windows' own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)
# Used by the check that the programs import only system DLLs.
set(CMAKE_OBJDUMP ${mingw_triplet}-objdump)

# Headers and libraries come from the mingw-w64 sysroot only; build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Release at -O2, as the native builds are optimised: at -O3 GCC 12 reports copies and compares
# of exabytes inside std::string and std::equal that are not there (GCC bug 105329 and its
# kin), and CI's -Werror makes them failures.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Compiler flags of Release builds")

# -static takes libstdc++, libgcc and winpthread from their archives, not from DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Every .exe the build or ctest starts runs under a private Wine. The tests share one, made by
# their fixture and named in the state file; anything else run gets a Wine of its own.
get_filename_component(segcode_source_dir ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${segcode_source_dir}/scripts/wine-run.sh --in ${CMAKE_BINARY_DIR}/wine.state)
