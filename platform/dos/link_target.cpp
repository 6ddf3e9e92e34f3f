#include "platform/dos/link_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "platform/dos/host_errors.h"
#include "platform/dos/host_folder.h"

namespace platform {
namespace {

// As many links as the host follows in one path before it gives up.
constexpr int kMostLinks = 40;

// Splits a path into its folder and last name. The link's text is joined
// unchanged, not tidied up, so that ".." steps through a linked folder as
// the host would take it.
LinkTarget Split(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

DosResult<LinkTarget> FollowLinks(const std::string& folder, const std::string& name) {
  LinkTarget target{folder, name};
  for (int link = 0; link <= kMostLinks; ++link) {
    if (target.name.empty() || target.name == "." || target.name == "..") {
      return {{}, DosError::kAccessDenied};
    }
    const std::string path = JoinHostPath(target.folder, target.name);
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
      if (errno == ENOENT) return {std::move(target), DosError::kNone};
      return {{}, DosErrorFromErrno(errno, HostCall::kOpen)};
    }
    if (!S_ISLNK(status.st_mode)) return {std::move(target), DosError::kNone};
    std::vector<char> text(PATH_MAX + 1);
    const ssize_t length = readlink(path.c_str(), text.data(), text.size());
    if (length < 0) return {{}, DosErrorFromErrno(errno, HostCall::kOpen)};
    if (static_cast<std::size_t>(length) >= text.size()) return {{}, DosError::kPathNotFound};
    const std::string leads_to(text.data(), static_cast<std::size_t>(length));
    target = Split(leads_to.starts_with('/') ? leads_to : JoinHostPath(target.folder, leads_to));
  }
  return {{}, DosError::kPathNotFound};
}

}  // namespace platform
