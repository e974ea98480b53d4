#include "catalogue/FolderPaths.h"

TFolderPaths ResolveFolderPaths(const std::function<std::string(int)>& lookup,
                                const std::function<std::string(const std::string&)>& lower,
                                const std::function<std::string(int)>& named) {
    TFolderPaths p;
    auto get = [&](int id) { return lower(lookup(id)); };
    // The fall-backs stay as they are: they are what a profile without such a folder gets.
    auto root = [&](int id) {
        std::string path = get(id);
        std::string absent = path.empty() && named ? lower(named(id)) : std::string();
        if (!absent.empty()) p.AbsentRoots.push_back(absent);
        return path;
    };
    p.CommonPrograms = root(csidl::CommonPrograms);
    p.UserPrograms = root(csidl::UserPrograms);
    // Filled only once the user's folder is known; taken right after its own lookup it
    // could only ever copy an empty text.
    if (p.CommonPrograms.empty()) p.CommonPrograms = p.UserPrograms;
    p.AppData = get(csidl::AppData);
    p.UserStartMenu = root(csidl::UserStartMenu);
    p.CommonStartMenu = root(csidl::CommonStartMenu);
    if (p.CommonStartMenu.empty()) p.CommonStartMenu = p.UserStartMenu;
    p.UserStartup = get(csidl::UserStartup);
    p.CommonStartup = get(csidl::CommonStartup);
    if (p.CommonStartup.empty()) p.CommonStartup = p.UserStartup;
    return p;
}
