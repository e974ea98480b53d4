// Following the packages registered for the user: a change below the registry key that lists
// their families (an install, an update, a removal) asks for the same rebuild a folder change does.
#pragma once
#include <windows.h>

#include <string>

#include "platform/Handle.h"

class TKeyWatch {
public:
    // Changes are posted to the window as kDirectoryChangedMessage with wParam id.
    TKeyWatch(HWND window, WPARAM id) : window_(window), id_(id) {}
    // Stops the worker within one wait.
    ~TKeyWatch();
    TKeyWatch(const TKeyWatch&) = delete;
    TKeyWatch& operator=(const TKeyWatch&) = delete;

    // Watches HKEY_CURRENT_USER's key and its subtree; nothing when the key is not there.
    void Start(const std::string& key);

private:
    static DWORD WINAPI ThreadMain(void* self);
    void Run();

    HWND window_;
    WPARAM id_;
    HKEY key_ = nullptr;  // closed by the worker as it ends
    UniqueHandle terminate_, thread_;
};

// The key under which Windows 8 and later register each package family of the user.
extern const char* const kPackageFamiliesKey;
