/*
 * Translates host error numbers to DOS errors, by the number alone where that is enough and
 * otherwise by the kind of call that failed.
 */
#include "platform/dos/host_errors.h"

#include <cerrno>

namespace platform {

DosError DosErrorFromErrno(int error_number, HostCall call) {
  switch (error_number) {
    case ENOENT:
      return call == HostCall::kOpen ? DosError::kFileNotFound : DosError::kPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return DosError::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return DosError::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
      return DosError::kAccessDenied;
    case EBADF:
      return DosError::kInvalidHandle;
    // A full disk, a spent quota and a file grown too large are write faults whichever call
    // reports them.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return DosError::kWriteFault;
    default:
      switch (call) {
        case HostCall::kRead:
          return DosError::kReadFault;
        case HostCall::kWrite:
          return DosError::kWriteFault;
        case HostCall::kOpen:
          return DosError::kAccessDenied;
      }
      // Reached only if call holds a value outside the enumeration.
      return DosError::kAccessDenied;
  }
}

}  // namespace platform
