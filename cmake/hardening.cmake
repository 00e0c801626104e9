# The hardening Debian builds every package with (dpkg-buildflags with hardening=+all): a
# program released here is no weaker than one from the archive. The sanitizer build keeps its
# own instrumentation instead. They are flags for Linux's ELF programs: read-only relocations and
# immediate binding mean nothing to a Windows .exe, and mingw-w64's GCC 12 fails outright on stack
# clash probes in functions with SEH unwind data, so the Windows build goes without them.
include(CMakeDependentOption)
cmake_dependent_option(SEGCODE_HARDENING "Build with Debian's hardening flags" ON
                       "NOT SEGCODE_SANITIZE;NOT WIN32" OFF)
if(NOT SEGCODE_HARDENING)
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

# Position independent executables, so that the program's own code is placed at random too.
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# The fortified string and memory functions only exist in optimised code; a compiler that
# already defines a level of its own (Ubuntu's does) would warn about the redefinition.
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
# Stack clash probes everywhere they exist; control flow protection is x86's, branch
# protection its arm64 counterpart.
foreach(flag -fstack-clash-protection -fcf-protection -mbranch-protection=standard)
  string(MAKE_C_IDENTIFIER "SEGCODE_HAS${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported})
    add_compile_options(${flag})
  endif()
endforeach()
# Relocations read-only after start, and every symbol bound before main() runs.
add_link_options(LINKER:-z,relro LINKER:-z,now)
