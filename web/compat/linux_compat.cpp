#include "web/compat/linux_compat.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>

// The browser's C library declares these Linux calls but has no body for
// them. Each caller has its way for a system without them: reported here
// as not offered (or, for random bytes, taken from the browser's own
// source, which getentropy reaches).
extern "C" int renameat2(int, const char*, int, const char*, unsigned int) {
  errno = ENOSYS;
  return -1;
}

extern "C" int fallocate(int, int, off_t, off_t) {
  errno = EOPNOTSUPP;
  return -1;
}

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned int) {
  // getentropy gives at most 256 bytes a call.
  if (length > 256) length = 256;
  if (getentropy(buffer, length) != 0) return -1;
  return static_cast<ssize_t>(length);
}
