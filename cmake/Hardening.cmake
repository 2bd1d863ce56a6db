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

# Control-flow protection is the architecture's own: IBT and shadow stacks on x86 (amd64,
# i386), branch target identification and pointer authentication on 64-bit Arm; GCC has none for
# 32-bit Arm, s390x and the others. Stack-clash protection is asked of every compiler, which
# refuses it where the target has none.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|amd64|AMD64|i[3-6]86|x86)$")
  set(zorvanti_flow_flag -fcf-protection)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
  set(zorvanti_flow_flag -mbranch-protection=standard)
else()
  set(zorvanti_flow_flag)
endif()

include(CheckCXXCompilerFlag)
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
foreach(flag -fstack-clash-protection ${zorvanti_flow_flag})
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
