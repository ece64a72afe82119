// Why a system call failed, told to a Russian user.
#pragma once

#include <string>

// The reason behind the error number `code` (an errno value), in Russian for
// the causes a user meets and can mend: no permission, no space, a read-only
// file system, a missing folder, a file in the way or in use. Any other
// reason is the system's own text.
std::string SystemErrorText(int code);
