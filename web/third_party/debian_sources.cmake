# Sources Debian ships, fetched once into a cache outside the source tree and
# checked against a pinned SHA-256 before anything is unpacked: a file whose
# hash differs is never built, whether it came from the mirror or the cache.

set(PINTAVELOZ_DEBIAN_MIRROR "http://deb.debian.org/debian" CACHE STRING
    "The Debian archive the web build's zlib and libpng sources come from")
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(default_cache "$ENV{XDG_CACHE_HOME}/pintaveloz")
else()
  set(default_cache "$ENV{HOME}/.cache/pintaveloz")
endif()
set(PINTAVELOZ_SOURCE_CACHE "${default_cache}" CACHE PATH
    "Where the downloaded source tarballs are kept between builds")

# The file at POOL_PATH under the mirror, taken from the cache once checked,
# fetched when the cache has no good copy. Sets OUT to its path.
function(debian_checked_file pool_path sha256 out)
  get_filename_component(name ${pool_path} NAME)
  set(kept ${PINTAVELOZ_SOURCE_CACHE}/${name})
  if(EXISTS ${kept})
    file(SHA256 ${kept} kept_sha256)
    if(kept_sha256 STREQUAL sha256)
      set(${out} ${kept} PARENT_SCOPE)
      return()
    endif()
    message(STATUS "${kept} is not the pinned file (SHA-256 ${kept_sha256}): fetching it again")
    file(REMOVE ${kept})
  endif()
  set(url ${PINTAVELOZ_DEBIAN_MIRROR}/${pool_path})
  message(STATUS "Fetching ${url}")
  file(DOWNLOAD ${url} ${kept}.part STATUS status TIMEOUT 300)
  list(GET status 0 code)
  list(GET status 1 reason)
  if(NOT code EQUAL 0)
    file(REMOVE ${kept}.part)
    message(FATAL_ERROR "Could not fetch ${url}: ${reason} (curl code ${code}). The web build "
                        "needs it once; put the file in ${PINTAVELOZ_SOURCE_CACHE} by hand, or "
                        "set PINTAVELOZ_DEBIAN_MIRROR to a Debian mirror that has it.")
  endif()
  file(SHA256 ${kept}.part got_sha256)
  if(NOT got_sha256 STREQUAL sha256)
    file(REMOVE ${kept}.part)
    message(FATAL_ERROR "${url} is not the pinned file: SHA-256 ${got_sha256}, "
                        "expected ${sha256}. Nothing was unpacked.")
  endif()
  file(RENAME ${kept}.part ${kept})
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# A checked tarball unpacked into DESTINATION once, with the patches a
# Debian packaging tarball lists in its debian/patches/series applied when
# one is given (PATCHES tarball); the stamp names what was unpacked, so a new
# pin unpacks afresh and a half-done unpack is redone.
function(debian_unpacked tarball destination)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "PATCHES" "")
  file(SHA256 ${tarball} key)
  if(arg_PATCHES)
    file(SHA256 ${arg_PATCHES} patches_key)
    string(APPEND key " ${patches_key}")
  endif()
  set(stamp ${destination}.unpacked)
  if(EXISTS ${stamp} AND IS_DIRECTORY ${destination})
    file(READ ${stamp} done)
    if(done STREQUAL key)
      return()
    endif()
  endif()
  file(REMOVE_RECURSE ${destination} ${destination}.tmp ${stamp})
  file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${destination}.tmp)
  # The tarball holds one top folder: that is the source tree.
  file(GLOB top LIST_DIRECTORIES true ${destination}.tmp/*)
  list(LENGTH top count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${tarball} does not hold one top folder")
  endif()
  file(RENAME ${top} ${destination})
  file(REMOVE_RECURSE ${destination}.tmp)
  if(arg_PATCHES)
    find_program(PATCH_PROGRAM patch)
    if(NOT PATCH_PROGRAM)
      message(FATAL_ERROR "patch is missing: it applies Debian's fixes to ${destination}")
    endif()
    set(packaging ${destination}.debian)
    file(REMOVE_RECURSE ${packaging})
    file(ARCHIVE_EXTRACT INPUT ${arg_PATCHES} DESTINATION ${packaging})
    file(STRINGS ${packaging}/debian/patches/series series)
    foreach(patch ${series})
      string(STRIP "${patch}" patch)
      if(patch STREQUAL "" OR patch MATCHES "^#")
        continue()
      endif()
      execute_process(COMMAND ${PATCH_PROGRAM} -p1 --batch --forward --quiet
                              -i ${packaging}/debian/patches/${patch}
                      WORKING_DIRECTORY ${destination} RESULT_VARIABLE failed)
      if(failed)
        file(REMOVE_RECURSE ${destination})
        message(FATAL_ERROR "Debian's ${patch} does not apply to ${destination}")
      endif()
    endforeach()
    file(REMOVE_RECURSE ${packaging})
  endif()
  file(WRITE ${stamp} "${key}")
endfunction()
