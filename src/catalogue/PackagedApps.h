// The packaged apps of Windows 8 and later, as the shell's Applications folder lists them: their
// enumeration, the IDs the Start Menu's shortcuts carry, their icons, menus and start. Everything
// past XP is reached at run time (the folder by its class, the known-folder call by name), so the
// program's imports stay XP's. Owns only what one call makes; the kept link IDs are its state.
#pragma once
#include <shlobj.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/AppRules.h"
#include "platform/ComPtr.h"

// The Applications folder bound through the desktop (not owned); null where the system has none.
// absolute: when given, takes the folder's own item ID list, to be freed with CoTaskMemFree.
ComPtr<IShellFolder> BindAppsFolder(IShellFolder* desktop, LPITEMIDLIST* absolute = nullptr);
// Every item of the folder with what the listing rule needs; false when it cannot be enumerated.
bool EnumerateApps(IShellFolder* desktop, std::vector<AppFacts>& apps);
// Windows 8 or later, as the system reports itself.
bool SystemHasPackagedApps();
// Whether the package family is still registered for the user.
bool FamilyRegistered(const std::string& family);
// The app's icon in the system image list, as the shell gives it for the folder's item.
int AppIconIndex(const std::string& aumid, IShellFolder* desktop);
// The folder of an entry's item and the item's ID in it (to be freed with CoTaskMemFree): the
// Applications folder for an app path; false when the item cannot be found.
bool AppItem(const std::string& path, IShellFolder* desktop, ComPtr<IShellFolder>& folder, LPITEMIDLIST& child);
// Starts the app as the shell does on a double click: its item's default command.
void StartApp(const std::string& path, HWND owner);

// The app IDs the given shortcuts carry (lower case), each file read again only when its last
// write or size changed; what no call asked for since the last one is forgotten.
class LinkAppIds {
public:
    // paths with the attributes the folder listing gave (null: looked at here).
    std::set<std::string> Of(const std::vector<std::pair<std::string, const WIN32_FILE_ATTRIBUTE_DATA*>>& links);

private:
    struct Known {
        FILETIME written;
        DWORD sizeHigh, sizeLow;
        std::string id;
        bool asked;
    };
    std::map<std::string, Known> known_;
};
