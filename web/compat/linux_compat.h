// What the browser's C library lacks of Linux, for the files of the desktop
// build compiled into the page (forced in with -include).
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// renameat2 is not offered; the callers fall back to their other ways of
// placing a file when it reports ENOSYS.
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
int renameat2(int old_folder, const char* old_name, int new_folder, const char* new_name,
              unsigned int flags);

#ifdef __cplusplus
}
#endif
