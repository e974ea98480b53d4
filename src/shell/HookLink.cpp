// The program's side of the hook library: the shared block, the library and its two hooks.
#include "shell/HookLink.h"

#include "platform/Guarded.h"
#include "shell/Registry.h"

namespace {
// Views the mapped bytes as the block; every caller checks that the view exists first.
HookSharedBlock* BlockIn(const UniqueMapView& v) { return static_cast<HookSharedBlock*>(v.Get()); }

// Keeps the low 32 bits of the handle, the width the block's fields are written with; StopHookLink
// widens them back into an HHOOK.
uint32_t Handle32(const void* h) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h)); }
}  // namespace

// An absent value gives 0 without reading it; otherwise the value goes through ToInteger, so a
// REG_DWORD 1 gives 1, and a text that ToInteger refuses raises out to the caller.
int32_t HookSetting(const char* name) {
    if (!RegValueExists(HKEY_CURRENT_USER, kProgramKey, name)) return 0;
    return static_cast<int32_t>(ReadRegValue(HKEY_CURRENT_USER, kProgramKey, name).ToInteger());
}

bool THookLink::StartHookLink(HWND mainWindow, const std::string& programFolder) {
    return Guarded("StartHookLink", [&] {
        ShowMenuMessage = RegisterWindowMessageA(hook::kShowMenuMessage);
        OptionsUpdateMessage = RegisterWindowMessageA(hook::kOptionsUpdateMessage);
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        mapping_.Reset(CreateFileMappingA(INVALID_HANDLE_VALUE, &inheritable, PAGE_READWRITE, 0,
                                             sizeof(HookSharedBlock), hook::kBlockName));
        // GetLastError is checked only when the create returned a handle; a failed create leaves
        // mapping_ empty, and the view step below is then skipped.
        if (mapping_ && GetLastError() == ERROR_ALREADY_EXISTS)
            mapping_.Reset(OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, hook::kBlockName));
        started_ = true;  // so that the end sequence releases whatever exists
        // Only the copy beside the program: a library planted in the current folder or on the
        // path must not run inside every process of the desktop.
        library_.Reset(LoadLibraryExA((programFolder + hook::kLibraryName).c_str(), nullptr,
                                         LOAD_WITH_ALTERED_SEARCH_PATH));
        // Without the library nothing is written to the block and no hook is set.
        if (!library_) return;
        auto getMessage = reinterpret_cast<HOOKPROC>(
            reinterpret_cast<void*>(GetProcAddress(library_.Get(), hook::kGetMessageExport)));
        // A missing export is only reported: its hook field is left 0, and the other hook is still
        // set.
        if (!getMessage) MessageBoxA(nullptr, "Error Get GetMessageProc Adress", hook::kLibraryName, MB_OK);
        auto callWnd = reinterpret_cast<HOOKPROC>(
            reinterpret_cast<void*>(GetProcAddress(library_.Get(), hook::kCallWndProcExport)));
        if (!callWnd) MessageBoxA(nullptr, "Error Get CallWNDProc Adress", hook::kLibraryName, MB_OK);
        // The library may have loaded while the mapping failed; the hooks are then never set,
        // because their handles would have nowhere to be kept.
        if (!mapping_) return;
        view_.Reset(MapViewOfFile(mapping_.Get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(HookSharedBlock)));
        if (!view_) return;
        HookSharedBlock* b = BlockIn(view_);
        // The block is filled in this order: the CallWndProc hook, the main window, the GetMessage
        // hook, then the four settings. A 0 hook field means that hook was never set, and
        // StopHookLink skips it.
        b->CallWndProcHook = callWnd ? Handle32(SetWindowsHookExA(WH_CALLWNDPROC, callWnd, library_.Get(), 0)) : 0;
        b->MainWindow = Handle32(mainWindow);
        b->GetMessageHook = getMessage ? Handle32(SetWindowsHookExA(WH_GETMESSAGE, getMessage, library_.Get(), 0)) : 0;
        PublishHookSettings();
    });
}

void THookLink::PublishHookSettings() {
    if (!view_) return;
    HookSharedBlock* b = BlockIn(view_);
    b->IntegrateWithSystem = HookSetting("IntegrateWithSystem");
    b->LeftWindowsAlt = HookSetting("LeftWindowsAlt");
    b->RightWindowsAlt = HookSetting("RightWindowsAlt");
    b->WindowsApplications = HookSetting("WindowsApplications");
    FlushViewOfFile(view_.Get(), sizeof(HookSharedBlock));
}

bool THookLink::StopHookLink() {
    // Before a start there is nothing to release, so a stop without a start, or a second stop,
    // returns true at once.
    if (!started_) return true;
    return Guarded("StopHookLink", [&] {
        if (library_) {
            if (view_) {
                HookSharedBlock* b = BlockIn(view_);
                // The hooks come down before the library is released, using the handles stored in
                // the block. Zeroing them afterwards lets other readers of the block see that no
                // hook is in place.
                if (b->GetMessageHook) UnhookWindowsHookEx(reinterpret_cast<HHOOK>(static_cast<uintptr_t>(b->GetMessageHook)));
                if (b->CallWndProcHook) UnhookWindowsHookEx(reinterpret_cast<HHOOK>(static_cast<uintptr_t>(b->CallWndProcHook)));
                b->GetMessageHook = b->CallWndProcHook = 0;
            }
            // Every process passes its message loop once and drops the library.
            PostMessageA(HWND_BROADCAST, WM_NULL, 0, 0);
            library_.Reset();
        }
        view_.Reset();
        mapping_.Reset();
        // This second broadcast comes after the view and the mapping are closed; started_ then
        // goes false, so a later stop returns at once.
        PostMessageA(HWND_BROADCAST, WM_NULL, 0, 0);
        started_ = false;
    });
}
