// The seven special folders the program reads, looked up once and kept in lower case.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct TFolderPaths {
    std::string CommonPrograms;
    std::string UserPrograms;
    std::string AppData;
    std::string UserStartMenu;
    std::string CommonStartMenu;
    std::string UserStartup;
    std::string CommonStartup;
    // The Programs and Start Menu folders whose lookup failed although the user's shell folder
    // settings name them (lower case): not there at the start, as a redirected folder on a server
    // that does not answer, or one moved away for a while. Their stored entries are not taken for
    // removed programs, and they are looked up again at each rebuild until they are back.
    std::vector<std::string> AbsentRoots;
};

// CSIDL values, in the order they are asked for.
namespace csidl {
constexpr int CommonPrograms = 23, UserPrograms = 2, AppData = 26, UserStartMenu = 11,
              CommonStartMenu = 22, UserStartup = 7, CommonStartup = 24;
}

// Pure core: lookup answers one CSIDL (empty when the system has none), lower turns it to lower
// case; named gives the path the settings name for a CSIDL whether it is there or not.
TFolderPaths ResolveFolderPaths(const std::function<std::string(int)>& lookup,
                                const std::function<std::string(const std::string&)>& lower,
                                const std::function<std::string(int)>& named = {});

// Asks the shell (SHGetFolderPathA).
TFolderPaths LoadFolderPaths();
