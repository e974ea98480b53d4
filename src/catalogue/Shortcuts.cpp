/*
 * Reads shortcut files through the shell link object, decides whether they start a program,
 * resolves their targets and finds their icons in the system image list. LoadLink serves both
 * ReadShortcut, which returns the stored fields, and ResolveShortcut, which asks the shell to find
 * the target. ProgramLinks keeps ReadShortcut's verdict per file until its last write or size
 * changes, and CountPrograms and SingleProgram count with it across the four Start Menu roots.
 * ShellIconIndex parses each item in its folder, bound through the desktop and optionally kept in
 * a ShellFolderCache; under WOW64 it first tries the icon of the native System32 file.
 */
#include "catalogue/Shortcuts.h"

#include <windows.h>

#include "catalogue/Folder.h"
#include "catalogue/ProgramRule.h"
#include "platform/ComPtr.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Handle.h"
#include "platform/Text.h"
#include "platform/Wow64.h"

namespace {

// A new link object is made for every call. Error is raised only when the object or its
// IPersistFile cannot be had, never for a bad or unreadable file.
ComPtr<IShellLinkA> LoadLink(const std::string& path) {
    ComPtr<IShellLinkA> link;
    HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.PutVoid());
    if (FAILED(hr) || !link) throw Error("Cannot create the shell link object");
    ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.PutVoid())) || !file)
        throw Error("The shell link object has no IPersistFile");
    file->Load(ToWide(path).c_str(), 0);  // a failed load leaves an empty link
    return link;
}

// Calls one of the link's string getters through a member pointer. The buffer starts zero-filled,
// so a getter that writes nothing gives an empty string, and text is cut at MAX_PATH.
std::string Text260(HRESULT (STDMETHODCALLTYPE IShellLinkA::*get)(LPSTR, int), IShellLinkA* link) {
    char buffer[MAX_PATH] = {};
    (link->*get)(buffer, MAX_PATH);
    return buffer;
}

[[noreturn]] void RaiseLastError() { throw Error(SystemErrorText(GetLastError())); }

}  // namespace

// A missing file gives an all-empty ShortcutInfo and no link object is created. commandLine always
// joins with a blank: target "C:\x.exe" with no arguments gives "C:\x.exe " with a trailing blank.
ShortcutInfo ReadShortcut(const std::string& shortcutPath) {
    ShortcutInfo info;
    if (!FileExists(shortcutPath)) return info;
    ComPtr<IShellLinkA> link = LoadLink(shortcutPath);
    char target[MAX_PATH] = {};
    // SLGP_UNCPRIORITY asks for the UNC form of the target when there is one.
    link->GetPath(target, MAX_PATH, nullptr, SLGP_UNCPRIORITY);
    info.target = target;
    std::string arguments = Text260(&IShellLinkA::GetArguments, link.Get());
    info.workingFolder = Text260(&IShellLinkA::GetWorkingDirectory, link.Get());
    info.commandLine = info.target + " " + arguments;
    char icon[MAX_PATH] = {};
    link->GetIconLocation(icon, MAX_PATH, &info.iconIndex);
    info.iconFile = icon;
    return info;
}

// The key is the lower-cased path, so case variants of one file share an entry. The kept verdict
// is used only when the last write time and both size halves match the listing exactly; otherwise
// the file is read again and the entry replaced. Either way the entry is marked asked, so the next
// Prune keeps it.
bool ProgramLinks::IsProgram(const std::string& path, const WIN32_FIND_DATAA& found) {
    std::string key = AnsiLowerFileName(path);
    auto it = known_.find(key);
    if (it != known_.end() && CompareFileTime(&it->second.written, &found.ftLastWriteTime) == 0 &&
        it->second.sizeHigh == found.nFileSizeHigh && it->second.sizeLow == found.nFileSizeLow) {
        it->second.asked = true;
        return it->second.program;
    }
    // If ReadShortcut raises, nothing is stored, and the next call reads the file again.
    bool program = IsProgramCommandLine(ReadShortcut(path).commandLine);
    known_[key] = {found.ftLastWriteTime, found.nFileSizeHigh, found.nFileSizeLow, program, true};
    return program;
}

// Works in two phases. Entries not asked since the last Prune are erased, and the rest have their
// mark cleared. A shortcut that was deleted is therefore no longer asked for and is gone after the
// next Prune.
void ProgramLinks::Prune() {
    for (auto it = known_.begin(); it != known_.end();) {
        if (!it->second.asked) {
            it = known_.erase(it);
        } else {
            it->second.asked = false;
            ++it;
        }
    }
}

// Only *.lnk entries that are not directories are counted, and an unreadable or empty folder gives
// 0. A name is compared only with lastName, in exact case. This is how a twin folder's same-named
// shortcut is not counted twice: "App.lnk" in one root, then "App.lnk" in the next, counts 1.
int CountPrograms(const std::string& folder, std::string& lastName, ProgramLinks* links) {
    int count = 0;
    WIN32_FIND_DATAA fd;
    UniqueFindHandle find(FindFirstFileA((folder + "\\*.lnk").c_str(), &fd));
    if (!find) return 0;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::string name = fd.cFileName;
        std::string path = folder + "\\" + name;
        // Without a cache, every shortcut is read again on every call.
        if (!(links ? links->IsProgram(path, fd) : IsProgramCommandLine(ReadShortcut(path).commandLine))) continue;
        if (name != lastName) {
            ++count;
            lastName = name;
        }
    } while (FindNextFileA(find.Get(), &fd));
    return count;
}

// The folder's own count comes first; then the same leaf name is counted under each root that is
// not skipped. fallback is returned when the folder is missing or the total is not exactly 1.
std::string SingleProgram(const TFolderPaths& roots, const std::string& folder, const std::string& fallback,
                          ProgramLinks* links) {
    if (!DirectoryExists(folder)) return fallback;
    std::string lastName;
    int total = CountPrograms(folder, lastName, links);
    // With no backslash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // the leaf.
    std::string leaf = folder.substr(folder.find_last_of('\\') + 1);
    for (const std::string* root :
         {&roots.CommonPrograms, &roots.UserPrograms, &roots.CommonStartMenu, &roots.UserStartMenu}) {
        // A root is skipped when it is empty or when its lower-cased path occurs anywhere in the
        // folder's path. A folder inside a Programs root therefore also skips a Start Menu root
        // that contains that Programs folder.
        if (root->empty() || AnsiLowerFileName(folder).find(AnsiLowerFileName(*root)) != std::string::npos)
            continue;
        total += CountPrograms(*root + "\\" + leaf, lastName, links);
    }
    // When the total is 1, lastName holds the file name of the one program shortcut counted.
    return total == 1 ? lastName : fallback;
}

// resolved stays false when the link object cannot be made or when resolving or getting the ID
// list fails.
ResolvedShortcut ResolveShortcut(const std::string& shortcutPath) {
    ResolvedShortcut r;
    ComPtr<IShellLinkA> link;
    try {
        link = LoadLink(shortcutPath.substr(0, MAX_PATH));
    } catch (const Error&) {
        return r;
    }
    if (RunningUnderWow64()) {
        // The 32-bit view lacks what only the native System32 holds; resolving would search for
        // it. The stored target stands when the native file is there.
        char stored[MAX_PATH] = {};
        // SLGP_RAWPATH returns the path as stored, with environment variables unexpanded; hence
        // ExpandVariables.
        link->GetPath(stored, MAX_PATH, nullptr, SLGP_RAWPATH);
        std::string target = ExpandVariables(stored);
        std::string native = NativeFileOf(target);
        // A differing result means a native counterpart exists. Only then is the stored target
        // used without the shell's resolve.
        if (native != target) {
            r.target = native;
            r.arguments = Text260(&IShellLinkA::GetArguments, link.Get());
            r.workingFolder = Text260(&IShellLinkA::GetWorkingDirectory, link.Get());
            r.resolved = true;
            return r;
        }
    }
    // What the 32-bit program finds under WOW64 is the redirected view: it must never be written
    // back into the user's shortcut.
    DWORD flags = SLR_NO_UI | SLR_INVOKE_MSI | (RunningUnderWow64() ? SLR_NOUPDATE : SLR_UPDATE);
    // SLR_NO_UI keeps the shell from showing any dialog. SLR_INVOKE_MSI lets Windows Installer
    // shortcuts be resolved to their installed file.
    if (FAILED(link->Resolve(nullptr, flags))) return r;
    PidlOwner pidl;
    if (FAILED(link->GetIDList(&pidl.p)) || !pidl.p) return r;
    char path[MAX_PATH] = {};
    // A target with no file-system path, such as a shell item, falls back to its parsing name.
    r.target = SHGetPathFromIDListA(pidl.p, path) ? std::string(path) : ItemParsingName(pidl.p);
    r.arguments = Text260(&IShellLinkA::GetArguments, link.Get());
    r.workingFolder = Text260(&IShellLinkA::GetWorkingDirectory, link.Get());
    r.resolved = true;
    return r;
}

// A string the folder allocated is freed, and pOleStr is set to null, so a second call on the same
// STRRET returns empty instead of freeing again. STRRET_OFFSET text lies inside the item ID
// itself. An unknown type gives an empty string.
std::wstring StrRetText(STRRET& text, LPCITEMIDLIST item) {
    switch (text.uType) {
        case STRRET_WSTR: {
            std::wstring wide = text.pOleStr ? text.pOleStr : L"";
            CoTaskMemFree(text.pOleStr);
            text.pOleStr = nullptr;
            return wide;
        }
        case STRRET_OFFSET:
            return ToWide(reinterpret_cast<const char*>(item) + text.uOffset);
        case STRRET_CSTR:
            return ToWide(std::string(text.cStr, strnlen(text.cStr, MAX_PATH)));
    }
    return {};
}

// CoUninitialize is called only when CoInitialize succeeded, S_FALSE included. The inner block
// releases the desktop folder before COM is uninitialised.
std::string ItemParsingName(LPCITEMIDLIST item) {
    HRESULT init = CoInitialize(nullptr);
    std::string result;
    {
        ComPtr<IShellFolder> desktop;
        STRRET name = {};
        if (SUCCEEDED(SHGetDesktopFolder(desktop.Put())) && desktop &&
            SUCCEEDED(desktop->GetDisplayNameOf(item, SHGDN_FORPARSING | SHGDN_FORADDRESSBAR, &name)))
            result = ToAnsi(StrRetText(name, item));
    }
    if (SUCCEEDED(init)) CoUninitialize();
    return result;
}

namespace {

// Parses the folder's text into an absolute ID list and binds it. Failure raises Error, so the
// result is never null. &wide[0] is used because ParseDisplayName takes a writable string.
ComPtr<IShellFolder> BindFolder(const std::string& folderPart, IShellFolder* desktop) {
    std::wstring wide = ToWide(folderPart);
    PidlOwner folderId;
    if (!desktop || FAILED(desktop->ParseDisplayName(nullptr, nullptr, &wide[0], nullptr, &folderId.p, nullptr)))
        RaiseLastError();
    ComPtr<IShellFolder> folder;
    if (FAILED(desktop->BindToObject(folderId.p, nullptr, IID_IShellFolder, folder.PutVoid())) || !folder)
        RaiseLastError();
    return folder;
}

}  // namespace

// Keys are lower-cased, so case variants share one binding. A failed bind raises out of Get with
// nothing stored, so the next call tries again. The pointer is owned by the cache and valid until
// Clear.
IShellFolder* ShellFolderCache::Get(const std::string& folderPart, IShellFolder* desktop) {
    std::string key = AnsiLowerFileName(folderPart);
    auto it = folders_.find(key);
    if (it == folders_.end()) it = folders_.emplace(key, BindFolder(folderPart, desktop)).first;
    return it->second.Get();
}

namespace {

// The 32-bit shell reads a shortcut's icon through the redirected view; the native file's icon is
// taken straight from it instead. -1 when the shortcut's icon is not a native System32 file.
int NativeShortcutIcon(const std::string& path) {
    ShortcutInfo link = ReadShortcut(path);
    bool ownIcon = !link.iconFile.empty();
    // The shortcut's own icon file is used when it stores one; otherwise the target's.
    std::string stored = ExpandVariables(ownIcon ? link.iconFile : link.target);
    std::string native = NativeFileOf(stored);
    // NativeFileOf returning the path unchanged means there is no native counterpart, so the
    // shell's usual path is left to the caller.
    if (native == stored) return -1;
    using CachedImageIndexFn = int(WINAPI*)(LPCWSTR, int, UINT);
    HMODULE shell = GetModuleHandleA("shell32.dll");
    // By name from Vista on; the older systems that can have Sysnative export it only by number.
    auto fn = reinterpret_cast<CachedImageIndexFn>(
        reinterpret_cast<void*>(GetProcAddress(shell, "Shell_GetCachedImageIndexW")));
    if (!fn) fn = reinterpret_cast<CachedImageIndexFn>(reinterpret_cast<void*>(GetProcAddress(shell, MAKEINTRESOURCEA(72))));
    // With neither export found, -1 sends the caller to the shell's own lookup.
    if (!fn) return -1;
    // The stored icon index applies only to the shortcut's own icon file; a target's icon is taken
    // at index 0.
    int index = fn(ToWide(native).c_str(), ownIcon ? link.iconIndex : 0, 0);
    return index >= 0 ? index : -1;
}

}  // namespace

// Raises Error when the folder cannot be bound or the item cannot be parsed in it.
int ShellIconIndex(const std::string& path, IShellFolder* desktop, ShellFolderCache* folders) {
    if (RunningUnderWow64() && IsShortcutPath(path)) {
        int native = NativeShortcutIcon(path);
        if (native >= 0) return native;
    }
    size_t cut = path.find_last_of('\\');
    // The folder part keeps its trailing backslash: "C:\A\b.lnk" gives "C:\A\" and "b.lnk". A path
    // with no backslash gives an empty folder part and the whole path as the leaf.
    std::string folderPart = path.substr(0, cut + 1);
    std::wstring leaf = ToWide(path.substr(cut + 1));
    ComPtr<IShellFolder> own;
    IShellFolder* folder = nullptr;
    if (folders) {
        folder = folders->Get(folderPart, desktop);
    } else {
        own = BindFolder(folderPart, desktop);
        folder = own.Get();
    }
    PidlOwner itemId;
    if (FAILED(folder->ParseDisplayName(nullptr, nullptr, &leaf[0], nullptr, &itemId.p, nullptr)))
        throw Error("Cannot parse " + path);
    ComPtr<IShellIcon> icon;
    if (SUCCEEDED(folder->QueryInterface(IID_IShellIcon, icon.PutVoid())) && icon) {
        int index = 0;
        HRESULT hr = icon->GetIconOf(itemId.p, 0, &index);
        if (FAILED(hr)) throw Error("No icon for " + path);
        // S_FALSE means the folder gives no index of its own, so the shell's file information is
        // asked instead.
        if (hr == S_OK) return index;
    }
    SHFILEINFOA info = {};
    return SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX) ? info.iIcon : 0;
}
