// The shell side of the folder lookup.
#include <windows.h>
#include <shlobj.h>

#include "catalogue/FolderPaths.h"
#include "platform/Text.h"

TFolderPaths LoadFolderPaths() {
    auto lookup = [](int id) -> std::string {
        char path[MAX_PATH] = {};
        if (FAILED(SHGetFolderPathA(nullptr, id, nullptr, 0, path))) return {};
        return path;
    };
    // The settings' path without asking whether the folder is there (shell 5.0, so XP has it).
    auto named = [](int id) -> std::string {
        char path[MAX_PATH] = {};
        if (FAILED(SHGetFolderPathA(nullptr, id | CSIDL_FLAG_DONT_VERIFY, nullptr, 0, path))) return {};
        return path;
    };
    return ResolveFolderPaths(lookup, AnsiLowerFileName, named);
}
