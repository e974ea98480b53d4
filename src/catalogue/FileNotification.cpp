#include "catalogue/FileNotification.h"

#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {
constexpr DWORD kFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME;

struct ChangeNotificationTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(HANDLE h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    static void Close(HANDLE h) { FindCloseChangeNotification(h); }
};
using UniqueChangeNotification = UniqueResource<HANDLE, ChangeNotificationTraits>;

// How often a watcher looks whether its folder is back when not even a folder above it can be
// watched; otherwise it sleeps until something changes.
constexpr DWORD kRecheckMs = 1500;

// The folder's identity on its volume, or 0 when it is not there. A notification does not report
// its own folder: once that is removed (and made anew) the notification hears nothing more.
ULONGLONG FolderIdentity(const std::string& folder) {
    UniqueHandle h(CreateFileA(folder.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!h || !GetFileInformationByHandle(h.Get(), &info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return 0;
    ULONGLONG id = (ULONGLONG(info.nFileIndexHigh) << 32 | info.nFileIndexLow) ^ (ULONGLONG(info.dwVolumeSerialNumber) << 40);
    return id ? id : 1;
}

// A folder's own coming, going and renaming is seen only from the folder that holds it: the
// nearest folder above it that is there is watched for the folder names in it, not below.
UniqueChangeNotification WatchAbove(const std::string& folder) {
    std::string above = folder;
    for (;;) {
        std::string part = FolderPart(above);
        while (part.size() > 1 && (part.back() == '\\' || part.back() == '/')) part.pop_back();
        if (part.empty() || part == above) return {};
        above = part;
        UniqueChangeNotification watch(FindFirstChangeNotificationA(
            (above.back() == ':' ? above + "\\" : above).c_str(), FALSE, FILE_NOTIFY_CHANGE_DIR_NAME));
        if (watch) return watch;
    }
}
}  // namespace

TfisFileNotification::~TfisFileNotification() {
    if (!thread_) return;
    // An event rather than suspending the worker: it also ends a hand-over the window's thread
    // will never pick up, because that thread is the one waiting here.
    SetEvent(terminate_.Get());
    WaitForSingleObject(thread_.Get(), INFINITE);
}

void TfisFileNotification::Start() {
    if (thread_) return;
    folder_ = Directory;
    terminate_.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    handled_.Reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    if (!terminate_ || !handled_) throw Error(SystemErrorText(GetLastError()));
    DWORD id = 0;
    thread_.Reset(CreateThread(nullptr, 0, ThreadMain, this, 0, &id));
    if (!thread_) throw Error(SystemErrorText(GetLastError()));
}

bool TfisFileNotification::Running() const {
    return thread_ && WaitForSingleObject(thread_.Get(), 0) == WAIT_TIMEOUT;
}

void TfisFileNotification::Deliver() {
    // The worker goes on however the handler ends.
    struct Release {
        HANDLE e;
        ~Release() { SetEvent(e); }
    } release{handled_.Get()};
    if (OnDirectoryChanged) OnDirectoryChanged();
}

DWORD WINAPI TfisFileNotification::ThreadMain(void* self) {
    // Nothing may leave a thread: a watcher that fails just stops watching.
    try {
        static_cast<TfisFileNotification*>(self)->Run();
    } catch (...) {
    }
    return 0;
}

bool TfisFileNotification::HandOver() {
    if (!PostMessageA(window_, kDirectoryChangedMessage, id_, 0)) return true;
    HANDLE waits[] = {handled_.Get(), terminate_.Get()};
    return WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0;
}

void TfisFileNotification::Run() {
    if (folder_.empty()) return;
    // What was there at the start was seen by the first rebuild; a folder that comes (back) later
    // may bring entries of its own, so its arrival is handed over as a change. Between changes the
    // worker only waits: a resident program that nobody uses must not wake.
    for (bool arrived = false;; arrived = true) {
        ULONGLONG identity = FolderIdentity(folder_);
        UniqueChangeNotification change, around = WatchAbove(folder_);
        if (identity) change.Reset(FindFirstChangeNotificationA(folder_.c_str(), TRUE, kFilter));
        // Whatever came or went while the watches were being made is looked at at once.
        if (FolderIdentity(folder_) != identity) continue;
        if (change && arrived && !HandOver()) return;
        HANDLE waits[3] = {terminate_.Get()};
        DWORD count = 1;
        if (change) waits[count++] = change.Get();
        if (around) waits[count++] = around.Get();
        for (;;) {
            DWORD r = WaitForMultipleObjects(count, waits, FALSE, around ? INFINITE : kRecheckMs);
            if (r == WAIT_OBJECT_0) return;
            HANDLE fired = r > WAIT_OBJECT_0 && r < WAIT_OBJECT_0 + count ? waits[r - WAIT_OBJECT_0] : nullptr;
            if (fired && fired == change.Get()) {
                if (!HandOver()) return;
                if (!FindNextChangeNotification(fired)) break;
                continue;
            }
            // Something came or went beside the folder, or the time to look again is up.
            if (r == WAIT_FAILED || FolderIdentity(folder_) != identity) break;
            if (fired && !FindNextChangeNotification(fired)) break;
        }
    }
}
