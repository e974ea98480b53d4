/*
 * Watches a current-user registry key on a worker thread and posts kDirectoryChangedMessage to the
 * window after each change below it. Once started, the worker owns the key and closes it as it
 * ends, and the destructor ends the worker through terminate_.
 */
#include "catalogue/KeyWatch.h"

#include "catalogue/FileNotification.h"
#include "platform/Error.h"
#include "platform/Text.h"

const char* const kPackageFamiliesKey =
    "Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\Repository\\Families";

TKeyWatch::~TKeyWatch() {
    if (!thread_) return;
    SetEvent(terminate_.Get());
    WaitForSingleObject(thread_.Get(), INFINITE);
}

void TKeyWatch::Start(const std::string& key) {
    if (thread_) return;
    // A key that cannot be opened is left unwatched without an error.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_NOTIFY, &key_) != ERROR_SUCCESS) return;
    terminate_.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    DWORD id = 0;
    if (terminate_) thread_.Reset(CreateThread(nullptr, 0, ThreadMain, this, 0, &id));
    // Closed here because no worker exists to close it.
    if (!thread_) {
        RegCloseKey(key_);
        throw Error(SystemErrorText(GetLastError()));
    }
}

DWORD WINAPI TKeyWatch::ThreadMain(void* self) {
    // Nothing may leave a thread: a watch that fails just stops watching.
    try {
        static_cast<TKeyWatch*>(self)->Run();
    } catch (...) {
    }
    return 0;
}

void TKeyWatch::Run() {
    struct KeyBack {
        HKEY key;
        ~KeyBack() { RegCloseKey(key); }
    } own{key_};
    UniqueHandle changed(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    if (!changed) return;
    // The notification belongs to this thread, which therefore lives as long as the watch.
    const DWORD filter = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;
    // A registration signals once, so it is renewed after each post; a registration that fails
    // ends the worker.
    while (RegNotifyChangeKeyValue(own.key, TRUE, filter, changed.Get(), TRUE) == ERROR_SUCCESS) {
        HANDLE waits[] = {terminate_.Get(), changed.Get()};
        if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) return;
        PostMessageA(window_, kDirectoryChangedMessage, id_, 0);
    }
}
