# The hardening flags of a Debian package (dpkg-buildflags with hardening=+all), in every build
# of the project, so that what the tests run is what is shipped: position-independent program,
# stack protector, fortified libc calls, stack-clash and control-flow protection, read-only
# relocations bound at start-up. Debian 12's dpkg-buildflags gives neither stack-clash nor
# control-flow protection; they come from here. Included before any target is made.
option(ZORVANTI_HARDENING "Build with the distribution's hardening flags" ON)
if(NOT ZORVANTI_HARDENING)
  return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

include(CheckCXXCompilerFlag)
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "zorvanti_has${flag}" have)
  check_cxx_compiler_flag(${flag} ${have})
  if(${have})
    add_compile_options(${flag})
  endif()
endforeach()
# glibc fortifies only optimized code. Level 3 (GCC 12 and glibc 2.34 on) also checks copies
# into buffers whose size is known only at run time, such as one just allocated; it replaces
# the level 2 that dpkg-buildflags puts in a package build's CPPFLAGS.
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
add_link_options(LINKER:-z,relro LINKER:-z,now)
