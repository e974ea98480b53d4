// A stand-in for the shell's Applications folder, registered in a test prefix under the folder's
// class ID (Wine has none). Its apps are the lines of "apps.txt" beside the library, read at each
// enumeration: "ID|name|package family|flags|icon file|icon index", flags 'h' for a hidden item;
// a line "!fail" makes enumeration fail. Every menu shown and command run on an app is appended
// to "apps-record.txt" beside it: "menu ID", "start ID", "uninstall ID".
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Set by DllMain on attach and used by Beside to find the files next to the library.
HMODULE g_module;
// The number of live folder, enumerator and menu objects, kept by RefCounted. The static factory
// is not counted.
LONG g_objects;
// The same class ID as the registered key and the parsing-name prefix in GetDisplayNameOf.
const CLSID kAppsFolderClass = {0x4234d49b, 0x0245, 0x4df3, {0xb7, 0x80, 0x38, 0x93, 0x94, 0x34, 0x56, 0xe1}};
// Marks item IDs made by MakeItem, so IdOf can reject items that are not ours.
const DWORD kMagic = 0x5050414B;  // "KAPP"
// System.AppUserModel.PackageFamilyName.
const SHCOLUMNID kPackageFamilyKey = {{0x9F4C2855, 0x9F79, 0x4B39, {0xA8, 0xD0, 0xE1, 0xD4, 0x2D, 0xE1, 0xD5, 0xF3}}, 17};

std::string Beside(const char* name) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(g_module, path, MAX_PATH);
    std::string p = path;
    // A path without a backslash makes rfind return npos, and npos + 1 is 0, which leaves the bare
    // name.
    return p.substr(0, p.rfind('\\') + 1) + name;
}

std::wstring Wide(const std::string& s) {
    // n counts the terminating null, so the string is sized without it. Empty or unconvertible
    // text gives an empty string.
    int n = MultiByteToWideChar(CP_UTF8, 0, s.c_str(), -1, nullptr, 0);
    std::wstring w(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1) MultiByteToWideChar(CP_UTF8, 0, s.c_str(), -1, &w[0], n);
    return w;
}

struct App {
    std::string id, name, family, flags, icon;
    int iconIndex = 0;
};

std::vector<App> ParseApps(bool& fail);

// The list as last read, read again only when the file changed: every call of the folder asks.
std::vector<App> ReadApps(bool& fail) {
    // A cache shared by every call: the file attributes seen at the last parse, the parsed list,
    // and its fail flag.
    static WIN32_FILE_ATTRIBUTE_DATA seen = {};
    static std::vector<App> apps;
    static bool failing = false;
    WIN32_FILE_ATTRIBUTE_DATA now = {};
    GetFileAttributesExA(Beside("apps.txt").c_str(), GetFileExInfoStandard, &now);
    // The file is parsed again when its size or times change. When the file is missing, the
    // attributes stay zero and equal the initial ones, but the zero write time forces a parse on
    // each call, which yields no apps.
    if (std::memcmp(&now, &seen, sizeof now) != 0 || now.ftLastWriteTime.dwLowDateTime == 0) {
        apps = ParseApps(failing);
        seen = now;
    }
    fail = failing;
    return apps;
}

std::vector<App> ParseApps(bool& fail) {
    std::vector<App> apps;
    fail = false;
    FILE* f = std::fopen(Beside("apps.txt").c_str(), "rb");
    if (!f) return apps;
    char line[2048];
    while (std::fgets(line, sizeof line, f)) {
        std::string s = line;
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        // "!fail" sets the flag and, like every empty line or line starting with '!', is not an
        // app.
        if (s == "!fail") fail = true;
        if (s.empty() || s[0] == '!') continue;
        std::vector<std::string> parts;
        size_t at = 0;
        for (;;) {
            // Every '|' splits the line, so empty fields are kept, and the final substr with npos
            // takes the rest of the line.
            size_t bar = s.find('|', at);
            parts.push_back(s.substr(at, bar - at));
            if (bar == std::string::npos) break;
            at = bar + 1;
        }
        // Missing fields become empty and extra fields are dropped. "x|X" gives id x, name X, no
        // family, flags or icon, and icon index atoi("") = 0.
        parts.resize(6);
        apps.push_back({parts[0], parts[1], parts[2], parts[3], parts[4], std::atoi(parts[5].c_str())});
    }
    std::fclose(f);
    return apps;
}

// IDs are compared ignoring case, the first match wins, and the list may be re-read for this call.
bool FindApp(const std::string& id, App& out) {
    bool fail = false;
    for (const App& a : ReadApps(fail))
        if (lstrcmpiA(a.id.c_str(), id.c_str()) == 0) {
            out = a;
            return true;
        }
    return false;
}

// Each call appends one "what id" line and closes the file again.
void Record(const std::string& what, const std::string& id) {
    FILE* f = std::fopen(Beside("apps-record.txt").c_str(), "ab");
    if (!f) return;
    std::fprintf(f, "%s %s\n", what.c_str(), id.c_str());
    std::fclose(f);
}

LPITEMIDLIST MakeItem(const std::string& id) {
    // The item is a 2-byte size, the 4-byte magic, and the ID with its null, and the size counts
    // all three. Two more zero bytes end the ID list, so "ab" gives size 9 and 11 bytes allocated,
    // owned by the caller.
    size_t size = 2 + 4 + id.size() + 1;
    auto* p = static_cast<BYTE*>(CoTaskMemAlloc(size + 2));
    *reinterpret_cast<USHORT*>(p) = static_cast<USHORT>(size);
    std::memcpy(p + 2, &kMagic, 4);
    std::memcpy(p + 6, id.c_str(), id.size() + 1);
    p[size] = p[size + 1] = 0;
    return reinterpret_cast<LPITEMIDLIST>(p);
}

// The ID of the last item of the list, when it is one of ours.
std::string IdOf(LPCITEMIDLIST pidl) {
    // Walks to the last non-empty item of a multi-level list. Items shorter than 7 bytes (size,
    // magic and at least a null) or without the magic give an empty ID.
    if (!pidl || pidl->mkid.cb == 0) return "";
    LPCITEMIDLIST last = pidl;
    for (LPCITEMIDLIST p = pidl; p->mkid.cb; p = reinterpret_cast<LPCITEMIDLIST>(reinterpret_cast<const BYTE*>(p) + p->mkid.cb))
        last = p;
    const BYTE* b = reinterpret_cast<const BYTE*>(last);
    if (last->mkid.cb < 7 || std::memcmp(b + 2, &kMagic, 4) != 0) return "";
    return std::string(reinterpret_cast<const char*>(b + 6));
}

HRESULT ToStrRet(const std::wstring& text, STRRET* out) {
    out->uType = STRRET_WSTR;
    // The byte count includes the null. With STRRET_WSTR, the caller frees pOleStr with
    // CoTaskMemFree.
    size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    out->pOleStr = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (!out->pOleStr) return E_OUTOFMEMORY;
    std::memcpy(out->pOleStr, text.c_str(), bytes);
    return S_OK;
}

template <typename Self>
struct RefCounted {
    // Starts with one reference, held by the creator. GetUIObjectOf and CreateInstance hand
    // objects out through QueryInterface and then Release, while EnumObjects returns its new
    // object directly.
    LONG refs = 1;
    RefCounted() { InterlockedIncrement(&g_objects); }
    // The destructor is virtual, so delete this in ReleaseImpl runs the derived destructor before
    // g_objects goes down.
    virtual ~RefCounted() { InterlockedDecrement(&g_objects); }
    ULONG AddRefImpl() { return InterlockedIncrement(&refs); }
    ULONG ReleaseImpl() {
        LONG n = InterlockedDecrement(&refs);
        if (n == 0) delete this;
        return n;
    }
};

// Provides AddRef and Release for every interface a class derives from, all forwarding to the one
// RefCounted count.
#define KEST_UNKNOWN()                                                                           \
    ULONG STDMETHODCALLTYPE AddRef() override { return AddRefImpl(); }                               \
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseImpl(); }

class ItemEnum : public IEnumIDList, RefCounted<ItemEnum> {
public:
    // Holds the IDs listed when EnumObjects ran, so later changes to the list file do not affect
    // it.
    explicit ItemEnum(std::vector<std::string> ids) : ids_(std::move(ids)) {}
    KEST_UNKNOWN()
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (riid == IID_IUnknown || riid == IID_IEnumIDList) {
            *out = static_cast<IEnumIDList*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG count, LPITEMIDLIST* items, ULONG* fetched) override {
        ULONG n = 0;
        while (n < count && at_ < ids_.size()) items[n++] = MakeItem(ids_[at_++]);
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        // Skipping past the end leaves at_ beyond the list, so Next then fetches nothing.
        at_ += count;
        return at_ <= ids_.size() ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        at_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumIDList** out) override {
        *out = nullptr;
        return E_NOTIMPL;
    }

private:
    std::vector<std::string> ids_;
    size_t at_ = 0;
};

// Indexed by command offset in the same order as kCaptions, so menu item first + i runs kVerbs[i].
const char* const kVerbs[] = {"start", "uninstall", "settings", "pin"};
const char* const kCaptions[] = {"&Open", "&Uninstall", "App &settings", "&Pin to Start"};

class AppMenu : public IContextMenu, public IExtractIconW, RefCounted<AppMenu> {
public:
    explicit AppMenu(App app) : app_(std::move(app)) {}
    KEST_UNKNOWN()
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (riid == IID_IUnknown || riid == IID_IContextMenu) {
            *out = static_cast<IContextMenu*>(this);
        } else if (riid == IID_IExtractIconW) {
            *out = static_cast<IExtractIconW*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryContextMenu(HMENU menu, UINT index, UINT first, UINT, UINT flags) override {
        // With CMF_DEFAULTONLY, only "&Open" is added and no "menu" line is recorded. The full
        // menu records "menu ID". The returned code is the number of command IDs used.
        UINT count = flags & CMF_DEFAULTONLY ? 1 : 4;
        if (count > 1) Record("menu", app_.id);
        for (UINT i = 0; i < count; ++i) InsertMenuA(menu, index + i, MF_BYPOSITION | MF_STRING, first + i, kCaptions[i]);
        SetMenuDefaultItem(menu, first, FALSE);
        return MAKE_HRESULT(SEVERITY_SUCCESS, 0, count);
    }
    HRESULT STDMETHODCALLTYPE InvokeCommand(LPCMINVOKECOMMANDINFO info) override {
        if (!IS_INTRESOURCE(info->lpVerb)) {
            // A string verb is accepted only as "open" and is recorded as "start", like offset 0.
            if (lstrcmpiA(info->lpVerb, "open") != 0) return E_INVALIDARG;
            Record("start", app_.id);
            return S_OK;
        }
        UINT verb = LOWORD(reinterpret_cast<ULONG_PTR>(info->lpVerb));
        // Offsets 0 to 3 map to kVerbs, and others are rejected.
        if (verb >= 4) return E_INVALIDARG;
        Record(kVerbs[verb], app_.id);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCommandString(UINT_PTR, UINT, UINT*, LPSTR, UINT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIconLocation(UINT, LPWSTR file, UINT size, int* index, UINT* flags) override {
        // An app with no icon file gives S_FALSE and no location.
        if (app_.icon.empty()) return S_FALSE;
        // Copies at most size characters including the null, so a long icon path is cut short.
        lstrcpynW(file, Wide(app_.icon).c_str(), static_cast<int>(size));
        *index = app_.iconIndex;
        *flags = 0;
        return S_OK;
    }
    // S_FALSE leaves extracting the icon from the returned location to the caller.
    HRESULT STDMETHODCALLTYPE Extract(LPCWSTR, UINT, HICON*, HICON*, UINT) override { return S_FALSE; }

private:
    App app_;
};

class AppsFolder : public IShellFolder2, public IPersistFolder2, RefCounted<AppsFolder> {
public:
    // self_ is the clone taken in Initialize, and freeing null does nothing.
    ~AppsFolder() override { CoTaskMemFree(self_); }
    KEST_UNKNOWN()
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (riid == IID_IUnknown || riid == IID_IShellFolder || riid == IID_IShellFolder2) {
            *out = static_cast<IShellFolder2*>(this);
        } else if (riid == IID_IPersist || riid == IID_IPersistFolder || riid == IID_IPersistFolder2) {
            *out = static_cast<IPersistFolder2*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    // IPersistFolder2
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* id) override {
        *id = kAppsFolderClass;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Initialize(LPCITEMIDLIST pidl) override {
        CoTaskMemFree(self_);
        // Keeps its own copy of the folder's ID list, and GetCurFolder hands out further copies.
        self_ = ILClone(pidl);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCurFolder(LPITEMIDLIST* pidl) override {
        *pidl = self_ ? ILClone(self_) : nullptr;
        return *pidl ? S_OK : E_FAIL;
    }
    // IShellFolder
    HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND, IBindCtx*, LPWSTR name, ULONG* eaten, LPITEMIDLIST* pidl,
                                               ULONG* attributes) override {
        *pidl = nullptr;
        char narrow[1024] = {};
        // The name is converted to UTF-8 and cut at 1023 bytes. The whole name is matched as one
        // app ID, ignoring case, and the item carries the ID as the list spells it.
        WideCharToMultiByte(CP_UTF8, 0, name, -1, narrow, sizeof narrow, nullptr, nullptr);
        App app;
        if (!FindApp(narrow, app)) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        *pidl = MakeItem(app.id);
        if (eaten) *eaten = static_cast<ULONG>(lstrlenW(name));
        // Of the attributes asked for, only SFGAO_CANLINK can be reported back.
        if (attributes) *attributes &= SFGAO_CANLINK;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumObjects(HWND, SHCONTF, IEnumIDList** out) override {
        bool fail = false;
        std::vector<App> apps = ReadApps(fail);
        *out = nullptr;
        // A "!fail" list fails with no enumerator. The flags are ignored, so hidden apps are
        // enumerated too.
        if (fail) return E_FAIL;
        std::vector<std::string> ids;
        for (const App& a : apps) ids.push_back(a.id);
        *out = new ItemEnum(std::move(ids));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE BindToObject(LPCITEMIDLIST, IBindCtx*, REFIID, void** out) override {
        *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE BindToStorage(LPCITEMIDLIST, IBindCtx*, REFIID, void** out) override {
        *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM, LPCITEMIDLIST a, LPCITEMIDLIST b) override {
        // Sorts by ID, ignoring case, so items that are not ours have an empty ID and come first.
        // The sign goes into the code field as -1, 0 or 1.
        int c = lstrcmpiA(IdOf(a).c_str(), IdOf(b).c_str());
        return MAKE_HRESULT(SEVERITY_SUCCESS, 0, static_cast<USHORT>(c < 0 ? -1 : c > 0 ? 1 : 0));
    }
    HRESULT STDMETHODCALLTYPE CreateViewObject(HWND, REFIID, void** out) override {
        *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT count, LPCITEMIDLIST* items, SFGAOF* attributes) override {
        // Every item can be linked, and the result is hidden when any item's flags contain 'h'.
        SFGAOF all = SFGAO_CANLINK;
        for (UINT i = 0; i < count; ++i) {
            App app;
            if (FindApp(IdOf(items[i]), app) && app.flags.find('h') != std::string::npos) all |= SFGAO_HIDDEN;
        }
        *attributes &= all;
        // The attributes asked for are narrowed to those allowed, but SFGAO_HIDDEN is added even
        // when it was not asked for.
        if (all & SFGAO_HIDDEN) *attributes |= SFGAO_HIDDEN;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND, UINT count, LPCITEMIDLIST* items, REFIID riid, UINT*,
                                            void** out) override {
        *out = nullptr;
        App app;
        // Only a single item of ours is served, and unknown IDs give E_INVALIDARG.
        if (count != 1 || !FindApp(IdOf(items[0]), app)) return E_INVALIDARG;
        if (riid != IID_IContextMenu && riid != IID_IExtractIconW) return E_NOINTERFACE;
        auto* menu = new AppMenu(app);
        // QueryInterface gives the caller its own reference, and Release drops the creator's, so
        // the menu is deleted when QueryInterface fails.
        HRESULT hr = menu->QueryInterface(riid, out);
        menu->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE GetDisplayNameOf(LPCITEMIDLIST pidl, SHGDNF flags, STRRET* name) override {
        App app;
        if (!FindApp(IdOf(pidl), app)) return E_INVALIDARG;
        if (flags & SHGDN_FORPARSING) {
            std::string id = app.id;
            // Without SHGDN_INFOLDER, the parsing name is the folder's class path followed by a
            // backslash and the ID.
            if (!(flags & SHGDN_INFOLDER)) id = "::{4234D49B-0245-4DF3-B780-3893943456E1}\\" + id;
            return ToStrRet(Wide(id), name);
        }
        // Every request without SHGDN_FORPARSING gets the app's display name.
        return ToStrRet(Wide(app.name), name);
    }
    HRESULT STDMETHODCALLTYPE SetNameOf(HWND, LPCITEMIDLIST, LPCWSTR, SHGDNF, LPITEMIDLIST*) override { return E_NOTIMPL; }
    // IShellFolder2
    HRESULT STDMETHODCALLTYPE GetDefaultSearchGUID(GUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumSearches(IEnumExtraSearch**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDefaultColumn(DWORD, ULONG*, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDefaultColumnState(UINT, SHCOLSTATEF*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDetailsEx(LPCITEMIDLIST pidl, const SHCOLUMNID* key, VARIANT* value) override {
        App app;
        if (!FindApp(IdOf(pidl), app)) return E_INVALIDARG;
        // Only the package family property is answered, and only when the app has a family.
        if (!(key->fmtid == kPackageFamilyKey.fmtid && key->pid == kPackageFamilyKey.pid) || app.family.empty()) return E_FAIL;
        value->vt = VT_BSTR;
        // The caller owns the BSTR and frees it with the VARIANT.
        value->bstrVal = SysAllocString(Wide(app.family).c_str());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDetailsOf(LPCITEMIDLIST, UINT, SHELLDETAILS*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE MapColumnToSCID(UINT, SHCOLUMNID*) override { return E_NOTIMPL; }

private:
    LPITEMIDLIST self_ = nullptr;
};

class Factory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // AddRef and Release return fixed values and never delete, since g_factory lives as long as
    // the library is loaded.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** out) override {
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        // The folder starts with one reference. After Release, it survives only through the
        // reference a successful QueryInterface handed out.
        auto* folder = new AppsFolder;
        HRESULT hr = folder->QueryInterface(riid, out);
        folder->Release();
        return hr;
    }
    // Locks are ignored, so DllCanUnloadNow depends on g_objects alone.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};
Factory g_factory;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    // The module handle is saved on attach, so Beside can find the library's folder.
    if (reason == DLL_PROCESS_ATTACH) g_module = instance;
    return TRUE;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** out) {
    // Only the folder's class is served, through the single static factory.
    if (clsid != kAppsFolderClass) {
        *out = nullptr;
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return g_factory.QueryInterface(riid, out);
}

// The library can be unloaded only when no folder, enumerator or menu object is alive.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow() { return g_objects == 0 ? S_OK : S_FALSE; }
