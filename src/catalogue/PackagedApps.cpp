/*
 * Works with the shell's Applications folder: binding it, reading one AppFacts per item, and
 * resolving an app path to its item to start it through its default command or to find its system
 * icon index. FamilyRegistered checks a package family against kPackageFamiliesKey, and LinkAppIds
 * keeps the app IDs of shortcut files by path, reading a file again only when its write time or
 * size changed.
 */
#include "catalogue/PackagedApps.h"

#include <windows.h>
#include <shellapi.h>

#include <utility>

#include "catalogue/KeyWatch.h"
#include "catalogue/LinkAppId.h"
#include "catalogue/Shortcuts.h"
#include "platform/Error.h"
#include "platform/Handle.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

// The Applications folder's known-folder ID and its class, under which the shell registers it.
const GUID kAppsFolderId = {0x1e87508d, 0x89c2, 0x42f0, {0x8a, 0x7e, 0x64, 0x5a, 0x0f, 0x50, 0xca, 0x58}};
const wchar_t kAppsFolderClassPath[] = L"::{4234D49B-0245-4DF3-B780-3893943456E1}";
// System.AppUserModel.PackageFamilyName.
const SHCOLUMNID kPackageFamilyKey = {{0x9F4C2855, 0x9F79, 0x4B39, {0xA8, 0xD0, 0xE1, 0xD4, 0x2D, 0xE1, 0xD5, 0xF3}}, 17};

struct Variant {
    VARIANT v;
    Variant() { VariantInit(&v); }
    ~Variant() { VariantClear(&v); }
};

// The folder's item ID list: the known folder's from Vista on, else the folder's class path.
LPITEMIDLIST AppsFolderIds(IShellFolder* desktop) {
    using KnownFolderIdListFn = HRESULT(WINAPI*)(REFGUID, DWORD, HANDLE, LPITEMIDLIST*);
    // Looked up at run time because older shell32 versions do not export it; without it the class
    // path is parsed instead.
    auto known = reinterpret_cast<KnownFolderIdListFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("shell32.dll"), "SHGetKnownFolderIDList")));
    LPITEMIDLIST ids = nullptr;
    if (known && SUCCEEDED(known(kAppsFolderId, 0, nullptr, &ids)) && ids) return ids;
    // ParseDisplayName takes a writable string, so the constant is copied first.
    std::wstring path = kAppsFolderClassPath;
    if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, &path[0], nullptr, &ids, nullptr))) return nullptr;
    return ids;
}

std::wstring NameOf(IShellFolder* folder, LPCITEMIDLIST item, SHGDNF flags) {
    STRRET s = {};
    if (FAILED(folder->GetDisplayNameOf(item, flags, &s))) return {};
    return StrRetText(s, item);
}

// IDs are ASCII: one that is not cannot be stored in the catalogue's files, nor be a package's.
std::string AsciiOf(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        // One character outside printable ASCII empties the whole result rather than being
        // dropped, so a name with an accented letter gives an empty string.
        if (c < 0x20 || c > 0x7E) return {};
        out += static_cast<char>(c);
    }
    return out;
}

AppFacts FactsOf(IShellFolder* folder, IShellFolder2* details, LPCITEMIDLIST item) {
    AppFacts app;
    // The in-folder parsing name is the app's ID, the same text AppItem and AppIconIndex later
    // hand back to ParseDisplayName.
    app.aumid = AsciiOf(NameOf(folder, item, SHGDN_INFOLDER | SHGDN_FORPARSING));
    app.name = NameOf(folder, item, SHGDN_INFOLDER | SHGDN_NORMAL);
    SFGAOF attributes = SFGAO_HIDDEN | SFGAO_NONENUMERATED;
    // GetAttributesOf narrows the asked attributes to those the item has; a failed call counts the
    // item as hidden.
    app.hidden = FAILED(folder->GetAttributesOf(1, &item, &attributes)) || (attributes & (SFGAO_HIDDEN | SFGAO_NONENUMERATED));
    Variant family;
    // Without IShellFolder2, or with a value that is not a string, family stays empty.
    if (details && SUCCEEDED(details->GetDetailsEx(item, &kPackageFamilyKey, &family.v))) {
        if (family.v.vt == VT_BSTR && family.v.bstrVal) app.family = AsciiOf(family.v.bstrVal);
    }
    return app;
}

std::string ReadHead(const std::string& path) {
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return {};
    // One read of at most 64 KiB: a property store lying beyond that is cut off, and AppIdOfLink
    // then yields empty.
    std::string bytes(64 * 1024, '\0');
    DWORD read = 0;
    if (!ReadFile(file.Get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr)) return {};
    bytes.resize(read);
    return bytes;
}

}  // namespace

ComPtr<IShellFolder> BindAppsFolder(IShellFolder* desktop, LPITEMIDLIST* absolute) {
    ComPtr<IShellFolder> folder;
    if (!desktop) return folder;
    PidlOwner ids;
    ids.p = AppsFolderIds(desktop);
    if (!ids.p || FAILED(desktop->BindToObject(ids.p, nullptr, IID_IShellFolder, folder.PutVoid()))) {
        folder.Reset();
        return folder;
    }
    // On success the caller takes the absolute list and must free it; exchange keeps ids from
    // freeing it here. On failure *absolute is left untouched.
    if (absolute) *absolute = std::exchange(ids.p, nullptr);
    return folder;
}

bool EnumerateApps(IShellFolder* desktop, std::vector<AppFacts>& apps) {
    apps.clear();
    ComPtr<IShellFolder> folder = BindAppsFolder(desktop);
    if (!folder) return false;
    ComPtr<IEnumIDList> items;
    if (folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, items.Put()) != S_OK || !items) return false;
    ComPtr<IShellFolder2> details;
    // Its result is not checked: details stays null when the interface is not there, and every app
    // then lacks its family.
    folder->QueryInterface(IID_IShellFolder2, details.PutVoid());
    for (;;) {
        PidlOwner item;
        ULONG fetched = 0;
        HRESULT hr = items->Next(1, &item.p, &fetched);
        // A failure part-way returns false with the items read so far left in apps.
        if (FAILED(hr)) return false;
        if (hr != S_OK || fetched != 1 || !item.p) break;
        apps.push_back(FactsOf(folder.Get(), details.Get(), item.p));
    }
    return true;
}

bool SystemHasPackagedApps() {
    OSVERSIONINFOA v = {};
    v.dwOSVersionInfoSize = sizeof v;
    return GetVersionExA(&v) && SystemHasApps(v.dwMajorVersion, v.dwMinorVersion);
}

bool FamilyRegistered(const std::string& family) {
    if (family.empty()) return false;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, (std::string(kPackageFamiliesKey) + "\\" + family).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool AppItem(const std::string& path, IShellFolder* desktop, ComPtr<IShellFolder>& folder, LPITEMIDLIST& child) {
    // child is reset first so a failure never leaves an earlier list in it; on success the caller
    // owns child and folder is bound.
    child = nullptr;
    folder = BindAppsFolder(desktop);
    if (!folder) return false;
    std::wstring id = ToWide(AumidOfAppPath(path));
    return SUCCEEDED(folder->ParseDisplayName(nullptr, nullptr, &id[0], nullptr, &child, nullptr)) && child;
}

int AppIconIndex(const std::string& aumid, IShellFolder* desktop) {
    PidlOwner folderIds, child, full;
    ComPtr<IShellFolder> folder = BindAppsFolder(desktop, &folderIds.p);
    std::wstring id = ToWide(aumid);
    if (!folder || FAILED(folder->ParseDisplayName(nullptr, nullptr, &id[0], nullptr, &child.p, nullptr)))
        throw Error("No app " + aumid);
    // SHGetFileInfoW with SHGFI_PIDL wants an absolute list, so the folder's own list and the
    // child's are joined.
    full.p = ILCombine(folderIds.p, child.p);
    SHFILEINFOW info = {};
    if (!full.p || !SHGetFileInfoW(reinterpret_cast<LPCWSTR>(full.p), 0, &info, sizeof info, SHGFI_PIDL | SHGFI_SYSICONINDEX))
        throw Error("No icon for " + aumid);
    return info.iIcon;
}

void StartApp(const std::string& path, HWND owner) {
    ComPtr<IShellFolder> desktop, folder;
    if (FAILED(SHGetDesktopFolder(desktop.Put()))) throw Error("No desktop folder");
    PidlOwner child;
    if (!AppItem(path, desktop.Get(), folder, child.p)) throw Error("No app " + path);
    ComPtr<IContextMenu> menu;
    LPCITEMIDLIST item = child.p;
    if (FAILED(folder->GetUIObjectOf(owner, 1, &item, IID_IContextMenu, nullptr, menu.PutVoid())) || !menu)
        throw Error("No commands for " + path);
    UniqueMenu popup(CreatePopupMenu());
    if (!popup || FAILED(menu->QueryContextMenu(popup.Get(), 0, 1, 0x7FFF, CMF_DEFAULTONLY)))
        throw Error("No commands for " + path);
    UINT command = GetMenuDefaultItem(popup.Get(), FALSE, 0);
    if (command == static_cast<UINT>(-1)) throw Error("No start command for " + path);
    CMINVOKECOMMANDINFO info = {};
    info.cbSize = sizeof info;
    info.hwnd = owner;
    // The verb is the offset from the first ID, 1: a default item with ID 5 is invoked as offset
    // 4.
    info.lpVerb = MAKEINTRESOURCEA(command - 1);
    info.nShow = SW_SHOWNORMAL;
    HRESULT hr = menu->InvokeCommand(&info);
    if (FAILED(hr)) throw Error(SystemErrorText(static_cast<DWORD>(hr)));
}

std::set<std::string> LinkAppIds::Of(const std::vector<std::pair<std::string, const WIN32_FILE_ATTRIBUTE_DATA*>>& links) {
    std::set<std::string> ids;
    // asked marks the entries met in this call; any still unmarked at the end are dropped, so the
    // cache holds only the last call's links.
    for (auto& k : known_) k.second.asked = false;
    for (const auto& link : links) {
        WIN32_FILE_ATTRIBUTE_DATA own = {};
        const WIN32_FILE_ATTRIBUTE_DATA* a = link.second;
        if (!a) {
            // A link whose attributes cannot be read is skipped, and its cached entry then goes in
            // the final sweep.
            if (!GetFileAttributesExA(link.first.c_str(), GetFileExInfoStandard, &own)) continue;
            a = &own;
        }
        // By the path as the scan spells it, the same at every rebuild.
        Known& k = known_[link.first];
        // A path repeated in the same call is read only once; a zero low write time also forces a
        // read.
        if (!k.asked && (CompareFileTime(&k.written, &a->ftLastWriteTime) != 0 || k.sizeHigh != a->nFileSizeHigh ||
                         k.sizeLow != a->nFileSizeLow || k.written.dwLowDateTime == 0)) {
            // Stores the file's time and size with its lower-case app ID, which may be empty; the
            // set then drops duplicates across links.
            k = {a->ftLastWriteTime, a->nFileSizeHigh, a->nFileSizeLow, AsciiLower(AppIdOfLink(ReadHead(link.first))), true};
        }
        k.asked = true;
        if (!k.id.empty()) ids.insert(k.id);
    }
    for (auto it = known_.begin(); it != known_.end();) it = it->second.asked ? std::next(it) : known_.erase(it);
    return ids;
}
