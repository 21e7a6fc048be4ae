/*
 * Gives each base directory a fixed lowercase name, which FolderResolver also uses as the folder's
 * name on disk.
 */
#include "engine/core/base_dir.h"

namespace eng {

std::string_view baseDirName(BaseDir d) {
    switch (d) {
    case BaseDir::Resource: return "resource";
    case BaseDir::Documents: return "documents";
    case BaseDir::Caches: return "caches";
    case BaseDir::Temporary: return "temporary";
    }
    return "unknown";
}

} // namespace eng
