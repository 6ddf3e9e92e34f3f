// The page's file systems (MEMFS, IDBFS) have no hard links. The browser's
// C library says so with EMLINK, which on Linux means a file with too many
// links and so is taken for a failure of that name; Linux says it with
// EPERM, the answer of a file system that cannot link at all, and the
// callers then take their other way of placing a file (an exclusive name,
// then a rename).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

extern "C" int linkat(int, const char*, int, const char*, int) {
  errno = EPERM;
  return -1;
}

extern "C" int link(const char*, const char*) {
  errno = EPERM;
  return -1;
}
