/*
 * Shows the shell's own context menu for a path at a screen point and runs the command picked from
 * it. The path is turned into a parent shell folder and a child item ID list: through AppItem for
 * an app path, through the desktop's parsing for an ordinary path, and under My Computer for a
 * drive root. That folder then gives the item's IContextMenu, which fills a popup menu that is
 * tracked at the point. When the menu also offers IContextMenu2, a hidden callback window owns the
 * popup so that owner-drawn and cascading items get their messages.
 */
#include "panel/ShellContextMenu.h"

#include <shlobj.h>

#include "catalogue/AppRules.h"
#include "catalogue/PackagedApps.h"
#include "platform/ComPtr.h"
#include "platform/Error.h"
#include "platform/Handle.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

const char* const kCallbackClass = "ICMCALLBACKWND";

struct ComScope {
    // S_FALSE (COM already set up on this thread) or a mode-change error leaves owned false, so
    // the destructor only undoes a start this scope made.
    bool owned = CoInitializeEx(nullptr, 0) == S_OK;
    ~ComScope() {
        if (owned) CoUninitialize();
    }
};

// The call's own result says more than a last error left behind by some earlier call.
void Check(HRESULT hr) {
    if (FAILED(hr)) throw Error(SystemErrorText(static_cast<DWORD>(hr)));
}

LRESULT CALLBACK MenuCallbackWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE: {
            auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
            // The IContextMenu2 given as CreateWindowExA's last argument is kept in the window's
            // user data; until this runs the slot is zero and the messages below are passed on to
            // no one.
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
            return DefWindowProcA(window, msg, wParam, lParam);
        }
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_INITMENUPOPUP: {
            // Owner-drawn and cascading items of shell extensions are theirs to draw and fill.
            auto* menu = reinterpret_cast<IContextMenu2*>(GetWindowLongPtrA(window, GWLP_USERDATA));
            if (menu) menu->HandleMenuMsg(msg, wParam, lParam);
            // As the window procedure answers these messages: 0 for WM_INITMENUPOPUP, TRUE for the
            // draw and measure messages.
            return msg == WM_INITMENUPOPUP ? 0 : 1;
        }
        default:
            return DefWindowProcA(window, msg, wParam, lParam);
    }
}

HWND CreateMenuCallbackWindow(IContextMenu2* menu) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = MenuCallbackWndProc;
    wc.hInstance = instance;
    wc.lpszClassName = kCallbackClass;
    RegisterClassA(&wc);  // fails harmlessly when an earlier call registered it
    // A zero-sized popup with no parent that is never shown: it exists only to receive the menu's
    // messages while TrackPopupMenu runs.
    return CreateWindowExA(0, kCallbackClass, kCallbackClass, WS_POPUPWINDOW, 0, 0, 0, 0, nullptr, nullptr, instance,
                           menu);
}

}  // namespace

void ShowShellContextMenu(const std::string& path, POINT screen, HWND owner) {
    // Declared in reverse order of release: the window goes before the interfaces it points to.
    ComScope com;
    PidlOwner folderList, childList;
    ComPtr<IShellFolder> desktop, folder;
    ComPtr<IContextMenu> menu;
    ComPtr<IContextMenu2> menu2;
    UniqueMenu popup;
    UniqueWindow callback;

    std::string folderPart = FolderPart(path), namePart = LastComponent(path);
    Check(SHGetDesktopFolder(desktop.Put()));

    // Wide copies that can be changed, since ParseDisplayName takes a non-const string pointer.
    std::wstring folderWide = ToWide(folderPart), nameWide = ToWide(namePart);
    if (IsAppPath(path)) {
        // AppItem fills folder and childList itself; false ends the call with no menu.
        if (!AppItem(path, desktop.Get(), folder, childList.p)) return;
    } else if (!namePart.empty()) {
        Check(desktop->ParseDisplayName(owner, nullptr, &folderWide[0], nullptr, &folderList.p, nullptr));
        Check(desktop->BindToObject(folderList.p, nullptr, IID_IShellFolder, folder.PutVoid()));
        folder->ParseDisplayName(owner, nullptr, &nameWide[0], nullptr, &childList.p, nullptr);
    } else {
        // A drive root is a child of My Computer.
        Check(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &folderList.p));
        Check(desktop->BindToObject(folderList.p, nullptr, IID_IShellFolder, folder.PutVoid()));
        folder->ParseDisplayName(owner, nullptr, &folderWide[0], nullptr, &childList.p, nullptr);
    }
    // A name the folder could not parse leaves the list null, and no menu is shown.
    if (!childList.p) return;
    LPCITEMIDLIST child = childList.p;
    if (FAILED(folder->GetUIObjectOf(owner, 1, &child, IID_IContextMenu, nullptr, menu.PutVoid()))) return;

    popup.Reset(CreatePopupMenu());
    if (!popup) throw Error(SystemErrorText(GetLastError()));
    // With nothing in the menu there is nothing to show.
    if (FAILED(menu->QueryContextMenu(popup.Get(), 0, 1, 0x7FFF, CMF_EXPLORE))) return;
    if (SUCCEEDED(menu->QueryInterface(IID_IContextMenu2, menu2.PutVoid())))
        callback.Reset(CreateMenuCallbackWindow(menu2.Get()));
    HWND menuOwner = callback ? callback.Get() : owner;
    // TPM_RETURNCMD makes the call return the picked id instead of posting WM_COMMAND; a dismissed
    // menu gives zero.
    UINT chosen = static_cast<UINT>(TrackPopupMenu(popup.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y,
                                                   0, menuOwner, nullptr));
    // The window goes before menu2 is released, so it never holds a pointer to a released
    // interface.
    callback.Reset();
    menu2.Reset();
    if (!chosen) return;
    CMINVOKECOMMANDINFO info = {};
    info.cbSize = sizeof info;
    info.hwnd = owner;
    // Ids were handed out from 1 by QueryContextMenu, so the offset is one less: a picked id of 5
    // is passed as offset 4, not as a verb string.
    info.lpVerb = MAKEINTRESOURCEA(chosen - 1);
    info.nShow = SW_SHOWNORMAL;
    menu->InvokeCommand(&info);
}
