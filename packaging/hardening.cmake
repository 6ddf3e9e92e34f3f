# The hardening a distribution builds its packages with (Debian's
# dpkg-buildflags with hardening=+all), for every target of the build:
# position-independent executables, a stack protector, format strings
# checked, fortified C library calls, and the relocations read-only and
# bound at start-up (relro, bindnow). Included from the top CMakeLists.txt
# before the first target.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# The fortified calls need the optimiser, and would hide from the
# sanitizers the very faults they look for. PINTAVELOZ_FORTIFIED is 1 in
# the builds that have them (a generator expression).
if(PINTAVELOZ_SANITIZE)
  set(PINTAVELOZ_FORTIFIED 0)
else()
  set(PINTAVELOZ_FORTIFIED $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
endif()
add_compile_options($<${PINTAVELOZ_FORTIFIED}:-U_FORTIFY_SOURCE>
  $<${PINTAVELOZ_FORTIFIED}:-D_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)
