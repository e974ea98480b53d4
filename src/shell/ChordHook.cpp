#include "shell/ChordHook.h"

#include <memory>
#include <vector>

#include "platform/Guarded.h"
#include "shell/HookLink.h"

namespace {

// Marks the keys this hook injects, so that it passes them on unexamined.
constexpr ULONG_PTR kOwnInput = 0x4B455354;
constexpr UINT kInjectMessage = WM_APP + 1, kFlushMessage = WM_APP + 2;
// A key held this long with no event of the keyboard's may have been released where the hook
// could not see it: the system's own state is asked then.
constexpr DWORD kQuietMs = 500;
constexpr UINT_PTR kGiveUpTimer = 1;
constexpr UINT kGiveUpMs = 250;

struct ChordParams {
    HWND mainWindow;
    ChordSettings settings;
    HANDLE stop;
};

// All of it lives on the hook's thread: the hook is called there, by messages to that thread.
class ChordThread {
public:
    explicit ChordThread(const ChordParams& p) : main_(p.mainWindow), chords_(p.settings) {}

    bool Begin() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = TChordHook::kWindowClass;
        RegisterClassA(&wc);
        window_.Reset(CreateWindowExA(0, TChordHook::kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      wc.hInstance, nullptr));
        if (!window_) return false;
        current_ = this;
        Install();
        if (!hook_) {
            End();
            return false;
        }
        // Every key reported to the program as well, wherever the focus is: the watch on the hook.
        RAWINPUTDEVICE keyboard{0x01, 0x06, RIDEV_INPUTSINK, window_.Get()};
        RegisterRawInputDevices(&keyboard, 1, sizeof keyboard);
        return true;
    }

    void End() {
        RAWINPUTDEVICE keyboard{0x01, 0x06, RIDEV_REMOVE, nullptr};
        RegisterRawInputDevices(&keyboard, 1, sizeof keyboard);
        hook_.Reset();
        window_.Reset();
        current_ = nullptr;
    }

private:
    // Also again, when the system took the hook away: the new hook is in before the old handle goes.
    void Install() {
        hook_.Reset(SetWindowsHookExA(WH_KEYBOARD_LL, HookProc, GetModuleHandleA(nullptr), 0));
    }

    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HC_ACTION && current_ && current_->Look(wParam, *reinterpret_cast<KBDLLHOOKSTRUCT*>(lParam)))
            return 1;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static LRESULT CALLBACK WindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
        if (current_ && msg == kInjectMessage) current_->InjectNeutral();
        if (current_ && msg == kFlushMessage) current_->FlushHeld();
        if (current_ && msg == WM_TIMER && wp == kGiveUpTimer) {
            current_->gate_.NeutralSeen();
            current_->FlushHeld();
        }
        if (current_ && msg == WM_INPUT && current_->watch_.RawSaw(GetTickCount())) current_->Install();
        return DefWindowProcA(w, msg, wp, lp);
    }

    static int KeyOf(const KBDLLHOOKSTRUCT& k) {
        if (k.vkCode == VK_MENU) return k.flags & LLKHF_EXTENDED ? VK_RMENU : VK_LMENU;
        return static_cast<int>(k.vkCode);
    }

    // True when the event goes no further.
    bool Look(WPARAM message, const KBDLLHOOKSTRUCT& k) {
        DWORD now = GetTickCount();
        watch_.HookSaw();
        bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        if ((k.flags & LLKHF_INJECTED) && k.dwExtraInfo == kOwnInput) {
            // The neutral key is in the system's queue: the releases held for it may follow.
            if (!down && k.vkCode == chordkey::kNeutral && gate_.NeutralSeen())
                PostMessageA(window_.Get(), kFlushMessage, 0, 0);
            return false;
        }
        int vk = KeyOf(k);
        bool quiet = now - lastEvent_ > kQuietMs;
        lastEvent_ = now;
        ChordStep step;
        if (down) {
            if (quiet)
                for (int held = 0; held < 256; ++held)
                    if (held != vk && chords_.Held(held) && !(GetAsyncKeyState(held) & 0x8000)) chords_.Forget(held);
            step = chords_.KeyDown(vk);
        } else {
            step = chords_.KeyUp(vk);
        }
        if (step.injectNeutral) {
            gate_.NeutralAsked();
            PostMessageA(window_.Get(), kInjectMessage, 0, 0);  // not from inside the hook's call
        }
        if (step.fire != KeyChord::None)
            PostMessageA(main_, TChordHook::kChordMessage, static_cast<WPARAM>(step.fire), 0);
        if (step.swallow) return true;
        if (!down && gate_.Hold({static_cast<int>(k.vkCode), static_cast<int>(k.scanCode), (k.flags & LLKHF_EXTENDED) != 0})) {
            // Should the neutral key never come by (the system refused it), no key may stay down.
            SetTimer(window_.Get(), kGiveUpTimer, kGiveUpMs, nullptr);
            return true;
        }
        return false;
    }

    static INPUT Own(WORD vk, DWORD flags) {
        INPUT i = {};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = vk;
        i.ki.dwFlags = flags;
        i.ki.dwExtraInfo = kOwnInput;
        return i;
    }

    void InjectNeutral() {
        INPUT neutral[] = {Own(chordkey::kNeutral, 0), Own(chordkey::kNeutral, KEYEVENTF_KEYUP)};
        SendInput(2, neutral, sizeof(INPUT));
    }

    // While a batch is sent the hook is called again, here, for keys of the user's: a release among
    // them comes in the next batch.
    void FlushHeld() {
        for (std::vector<HeldRelease> batch = gate_.NextBatch(); !batch.empty(); batch = gate_.NextBatch()) {
            std::vector<INPUT> inputs;
            for (const HeldRelease& r : batch) {
                INPUT i = Own(static_cast<WORD>(r.vk), KEYEVENTF_KEYUP | (r.extended ? KEYEVENTF_EXTENDEDKEY : 0));
                i.ki.wScan = static_cast<WORD>(r.scan);
                inputs.push_back(i);
            }
            SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        }
        gate_.EndSending();
        if (!gate_.Waiting()) KillTimer(window_.Get(), kGiveUpTimer);
    }

    static ChordThread* current_;
    HWND main_;
    ChordRecognizer chords_;
    HookWatch watch_;
    UniqueWindow window_;
    UniqueHook hook_;
    DWORD lastEvent_ = 0;
    ReleaseGate gate_;
};

ChordThread* ChordThread::current_ = nullptr;

}  // namespace

DWORD WINAPI TChordHook::ThreadMain(void* raw) {
    std::unique_ptr<ChordParams> p(static_cast<ChordParams*>(raw));
    Guarded("ChordHook", [&] {
        ChordThread t(*p);
        if (!t.Begin()) return;
        // The hook's calls come as messages sent to this thread; the stop event ends it.
        while (MsgWaitForMultipleObjects(1, &p->stop, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
            MSG m;
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        }
        t.End();
    });
    return 0;
}

void TChordHook::Apply(HWND mainWindow, const ChordSettings& settings) {
    Guarded("ChordHook", [&] {
        Stop();
        if (!settings.Any()) return;
        stop_.Reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
        if (!stop_) return;
        // Not waited for: the start of the program goes on while the hook is put in place.
        auto p = std::make_unique<ChordParams>(ChordParams{mainWindow, settings, stop_.Get()});
        DWORD id = 0;
        thread_.Reset(CreateThread(nullptr, 0, ThreadMain, p.get(), 0, &id));
        if (thread_) p.release();
    });
}

void TChordHook::Stop() {
    if (!thread_) return;
    SetEvent(stop_.Get());
    // The thread only ever waits for messages; should it not end, the process's end takes it.
    WaitForSingleObject(thread_.Get(), 5000);
    thread_.Reset();
    stop_.Reset();
}

ChordSettings ReadChordSettings() {
    ChordSettings s;
    s.leftWindowsAlt = HookSetting("LeftWindowsAlt") != 0;
    s.rightWindowsAlt = HookSetting("RightWindowsAlt") != 0;
    s.windowsApplications = HookSetting("WindowsApplications") != 0;
    return s;
}
