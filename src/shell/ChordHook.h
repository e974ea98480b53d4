// The key chords where the hook library does not run (every system but Windows XP build 2600, and
// the 64-bit program everywhere): a low-level keyboard hook of the program's own. Nothing is
// injected into other processes.
#pragma once
#include <windows.h>

#include "platform/Handle.h"
#include "shell/ChordRules.h"

class TChordHook {
public:
    // Posted to the main window when a chord was typed; wParam: the KeyChord.
    static constexpr UINT kChordMessage = WM_APP + 0x4B;
    // The hook's thread has a message-only window of this class while the hook is in place.
    static constexpr const char* kWindowClass = "KestrolaChordHook";

    TChordHook() = default;
    TChordHook(const TChordHook&) = delete;
    TChordHook& operator=(const TChordHook&) = delete;
    ~TChordHook() { Stop(); }

    // The hook runs while any chord is ticked, with these settings; none ticked ends it.
    void Apply(HWND mainWindow, const ChordSettings& settings);
    void Stop();

private:
    static DWORD WINAPI ThreadMain(void* params);
    UniqueHandle thread_, stop_;
};

// The three chord settings as the registry holds them (any value but 0 ticks a chord).
ChordSettings ReadChordSettings();
