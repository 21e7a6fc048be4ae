/*
 * Takes the version text from uname's kernel release, or "unknown" when uname fails.
 */
#include "engine/core/platform_info.h"

#include <sys/utsname.h>

namespace eng {

PlatformInfo PlatformInfo::detect() {
    PlatformInfo info;
    utsname u{};
    info.platformVersion = uname(&u) == 0 ? u.release : "unknown";
    return info;
}

} // namespace eng
