// A page has one user, so checking access with the effective IDs
// (AT_EACCESS) is checking it with the real ones; the browser's C library
// takes no flags here and, in a build with its assertions, ends the
// program on them. The check is the page's file systems' own: a
// permission bit of the kind asked for, for anyone.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

extern "C" int faccessat(int folder, const char* path, int mode, int flags) {
  struct stat status;
  const int follow = (flags & AT_SYMLINK_NOFOLLOW) != 0 ? AT_SYMLINK_NOFOLLOW : 0;
  if (fstatat(folder, path, &status, follow) != 0) return -1;
  const bool refused = ((mode & R_OK) != 0 && (status.st_mode & 0444) == 0) ||
                       ((mode & W_OK) != 0 && (status.st_mode & 0222) == 0) ||
                       ((mode & X_OK) != 0 && (status.st_mode & 0111) == 0);
  if (refused) {
    errno = EACCES;
    return -1;
  }
  return 0;
}
