// The hook link under Windows XP (Wine told so for Kestrola.exe alone) and without it.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "shell/HookBlockView.h"
#include "shell/HookContract.h"
#include "shell/Registry.h"
#include "support/Input.h"
#include "support/Program.h"
#include "support/Shortcut.h"
#include "support/TempFolder.h"

namespace {

constexpr bool k64BitBuild = sizeof(void*) == 8;

// The program whose hook link is under test: the program itself in the 32-bit build; in the
// 64-bit build, whose program never starts the link, the copy built to start it all the same.
std::string XpLinkProgramPath() { return k64BitBuild ? ThisFolder() + "\\KestrolaXpLink.exe" : ProgramPath(); }

void ReportWindowsXp(bool xp) {
    for (const char* exe : {"Kestrola.exe", "KestrolaXpLink.exe"}) {
        std::string key = std::string("Software\\Wine\\AppDefaults\\") + exe;
        if (!xp) {
            RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
            continue;
        }
        WriteRegText(HKEY_CURRENT_USER, key, "Version", "winxp");
    }
}

bool LoadsModule(DWORD pid, const char* name) {
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
    if (snap == INVALID_HANDLE_VALUE) return false;
    MODULEENTRY32 m{};
    m.dwSize = sizeof m;
    bool found = false;
    for (BOOL ok = Module32First(snap, &m); ok && !found; ok = Module32Next(snap, &m))
        found = lstrcmpiA(m.szModule, name) == 0;
    CloseHandle(snap);
    return found;
}

// The program's own chord hook is in place while its thread's message-only window exists.
bool HasOwnChordHook(DWORD pid) {
    for (HWND w = nullptr; (w = FindWindowExA(HWND_MESSAGE, w, "KestrolaChordHook", nullptr)) != nullptr;) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == pid) return true;
    }
    return false;
}

// The keys pressed in order and released in reverse, in one SendInput call, sent once.
void TypeChord(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    auto add = [&](WORD vk, bool up) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = vk;
        i.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, 0));
        bool extended = vk == VK_LWIN || vk == VK_RWIN || vk == VK_RMENU || vk == VK_APPS;
        i.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
        inputs.push_back(i);
    };
    for (WORD k : keys) add(k, false);
    for (auto k = std::rbegin(keys); k != std::rend(keys); ++k) add(*k, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Another application's window with a menu bar: notes its key messages ("d5B" a press of the
// left Windows key, "u12" a release of Alt) and every activation of its menu bar by the keyboard.
std::vector<std::string> g_keys;
int g_menuBarActivations = 0;
LRESULT CALLBACK KeyRecorder(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYUP) {
        char text[8];
        wsprintfA(text, "%c%02X", msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN ? 'd' : 'u', static_cast<unsigned>(wp));
        g_keys.push_back(text);
    }
    if (msg == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_KEYMENU) {
        ++g_menuBarActivations;
        return 0;  // noted, not entered: the menu loop would hold the test
    }
    return DefWindowProcA(w, msg, wp, lp);
}

size_t IndexOf(const std::string& key) {
    auto it = std::find(g_keys.begin(), g_keys.end(), key);
    return static_cast<size_t>(it - g_keys.begin());
}

// A top-level window of this process that notes the block's RightWindowsAlt when the
// options-update broadcast reaches it.
int g_seenRightAlt = -1;
UINT g_optionsUpdate = 0;
LRESULT CALLBACK Listener(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (g_optionsUpdate && msg == g_optionsUpdate) {
        HookBlockView b;
        g_seenRightAlt = b ? b->RightWindowsAlt : -2;
        return 0;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

class HookLink : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetEverything();
        ReportWindowsXp(true);
    }
    void TearDown() override {
        kestrola.reset();
        ReportWindowsXp(false);
        ForgetEverything();
    }
    void Start(const std::string& exe = XpLinkProgramPath(), const std::string& cwd = "") {
        kestrola = std::make_unique<Program>("", cwd, exe);
        window = kestrola->WaitForMainWindow();
        ASSERT_NE(window, nullptr);
    }
    std::unique_ptr<Program> kestrola;
    HWND window = nullptr;
};

}  // namespace

TEST_F(HookLink, UnderXpTheBlockHoldsTheHooksTheWindowAndTheSettings) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { HookBlockView b; return b && b->MainWindow != 0; }));
    // The window is written before the settings: once the window answers, its start (and the
    // block's settings with it) is done.
    DWORD_PTR answer = 0;
    ASSERT_NE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer), 0);
    HookBlockView b;
    EXPECT_EQ(b->MainWindow, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)));
    EXPECT_NE(b->CallWndProcHook, 0u);
    EXPECT_NE(b->GetMessageHook, 0u);
    EXPECT_EQ(b->IntegrateWithSystem, 1) << "first-run values, published at start";
    EXPECT_EQ(b->LeftWindowsAlt, 1);
    EXPECT_EQ(b->RightWindowsAlt, 0);
    EXPECT_EQ(b->WindowsApplications, 0);
    EXPECT_TRUE(LoadsModule(kestrola->Id(), "Kestrola.dll"));
    kestrola.reset();  // ended as asked; this view keeps the block
    EXPECT_EQ(b->GetMessageHook, 0u) << "the end takes the hooks down";
    EXPECT_EQ(b->CallWndProcHook, 0u);
}

TEST_F(HookLink, TheDialogChangesTheBlockBeforeItsBroadcast) {
    Start();
    g_optionsUpdate = RegisterWindowMessageA(hook::kOptionsUpdateMessage);
    g_seenRightAlt = -1;
    HWND listener = MakeWindow("KestrolaTestListener", "listener", WS_OVERLAPPED, nullptr, 0, 0, 10, 10, Listener);
    ASSERT_TRUE(WaitUntil([&] { HookBlockView b; return b && b->MainWindow != 0; }));
    PostMessageA(window, WM_COMMAND, 102, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        // Visible once its initial states are set, which would undo the change below.
        return (dialog = FindWindowA("#32770", "Settings")) != nullptr && IsWindowVisible(dialog);
    }));
    CheckDlgButton(dialog, 206, BST_CHECKED);  // Right Windows + Right Alt
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([] { return g_seenRightAlt != -1; }));
    EXPECT_EQ(g_seenRightAlt, 1) << "offset 20 was 1 when the broadcast arrived";
    DestroyWindow(listener);
}

TEST_F(HookLink, AKeyChordInAnotherProcessOpensThePanel) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { HookBlockView b; return b && b->GetMessageHook != 0; }));
    EXPECT_FALSE(HasOwnChordHook(kestrola->Id())) << "under XP the chords come through the library only";
    HWND other = MakeWindow("KestrolaTestTarget", "target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 300, 300,
                            200, 150);
    SetForegroundWindow(other);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other; }));
    SetCursorPos(400, 350);  // resting on it; one on the taskbar's last rows is held by the rectangle
    keybd_event(VK_LWIN, 0x5B, KEYEVENTF_EXTENDEDKEY, 0);
    keybd_event(VK_LMENU, 0x38, 0, 0);
    keybd_event(VK_LMENU, 0x38, KEYEVENTF_KEYUP, 0);
    keybd_event(VK_LWIN, 0x5B, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; })) << "left Windows + left Alt";
    // The panel lies wholly in the work area of the pointer's monitor.
    POINT p;
    GetCursorPos(&p);
    MONITORINFO m{};
    m.cbSize = sizeof m;
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST), &m));
    RECT panel = ScreenRect(window);
    EXPECT_GE(panel.left, m.rcWork.left);
    EXPECT_GE(panel.top, m.rcWork.top);
    EXPECT_LE(panel.right, m.rcWork.right);
    EXPECT_LE(panel.bottom, m.rcWork.bottom) << "not over the taskbar, not below the screen";
    // The library's request leaves a shown panel as it is; the program's own hook would close it.
    TypeChord({VK_LWIN, VK_LMENU});
    EXPECT_FALSE(WaitUntil([&] { return !IsWindowVisible(window); }, 1000)) << "the chord came twice";
    DestroyWindow(other);
}

TEST_F(HookLink, AClickOnTheStartButtonOpensThePanelBesideIt) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { HookBlockView b; return b && b->GetMessageHook != 0 && b->IntegrateWithSystem == 1; }));
    HWND taskbar = MakeWindow("Shell_TrayWnd", "", WS_POPUP | WS_VISIBLE, nullptr, 0, 900, 1280, 30);
    HWND start = CreateWindowExA(0, "Button", "start", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 80, 30, taskbar,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(start, nullptr);
    RECT r = ScreenRect(start);
    SetCursorPos(r.left + 20, r.top + 15);
    DWORD pressed = GetTickCount();
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    // It opens 300 ms after the press, not before: a slow machine only makes it later. The wait
    // pumps this thread's messages, which carry the press to the hook.
    ASSERT_FALSE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, 250))
        << "open after " << GetTickCount() - pressed << " ms";
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; }));
    RECT panel, client, work;
    GetWindowRect(window, &panel);
    GetClientRect(window, &client);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // The button is far from the right edge and the panel shorter than the button's bottom: the
    // panel stands 20 pixels left of the button's right edge, its bottom 10 below the button's.
    ASSERT_LT(r.right + client.right, work.right - work.left);
    ASSERT_GT(r.bottom - client.bottom, 0);
    EXPECT_EQ(panel.left, r.right - 20);
    EXPECT_EQ(panel.top, r.bottom - client.bottom + 10);
    // A quick second press reaches the button as a double click: it opens the panel all the same.
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }));
    Key(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(window); }));
    PostMessageA(start, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 15));
    PostMessageA(start, WM_LBUTTONUP, 0, MAKELPARAM(20, 15));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; })) << "a double click is a press";
    DestroyWindow(taskbar);
}

TEST_F(HookLink, OnlyTheLibraryBesideTheProgramIsLoaded) {
    // A copy of the program alone in a folder; a Kestrola.dll lies in its current folder.
    TempFolder alone;
    std::string exe = alone / "Kestrola.exe";
    ASSERT_TRUE(CopyFileA(XpLinkProgramPath().c_str(), exe.c_str(), FALSE));
    Start(exe, ThisFolder());
    ASSERT_TRUE(WaitUntil([&] { return static_cast<bool>(HookBlockView()); })) << "the block still exists";
    HookBlockView b;
    EXPECT_EQ(b->MainWindow, 0u) << "nothing is written without the library";
    EXPECT_EQ(b->GetMessageHook, 0u);
    EXPECT_EQ(b->CallWndProcHook, 0u);
    EXPECT_FALSE(LoadsModule(kestrola->Id(), "Kestrola.dll"));
    PostToAll("KestrolaShowOldInstanceMenu");
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; })) << "the program works without it";
}

// Another version has no block, no library and no hook; nor has the 64-bit program, even under XP.
TEST_F(HookLink, OtherVersionsAndTheSixtyFourBitProgramHaveNoBlockNoLibraryNoHook) {
    for (bool xp : {false, true}) {
        if (xp && !k64BitBuild) break;  // the 32-bit program starts the link under XP
        SCOPED_TRACE(xp ? "the 64-bit program under XP" : "another version");
        ReportWindowsXp(xp);
        Start(xp ? ProgramPath() : XpLinkProgramPath());
        PostToAll("KestrolaShowOldInstanceMenu");
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; }));
        EXPECT_FALSE(HookBlockView());
        EXPECT_FALSE(LoadsModule(kestrola->Id(), "Kestrola.dll"));
        kestrola.reset();
    }
}

TEST_F(HookLink, SettingsOfEveryWrongKindAreLoggedAndSurvived) {
    HKEY k;
    RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Halvercot\\Kestrola", 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr);
    const BYTE bytes[] = {1, 0, 0, 0};
    const char multi[] = "1\0 2\0";
    ULONGLONG wide = 1;
    RegSetValueExA(k, "ShowTip", 0, REG_QWORD, reinterpret_cast<const BYTE*>(&wide), sizeof wide);
    RegSetValueExA(k, "IntegrateWithSystem", 0, REG_SZ, reinterpret_cast<const BYTE*>("yes"), 4);
    RegSetValueExA(k, "LeftWindowsAlt", 0, REG_BINARY, bytes, sizeof bytes);
    RegSetValueExA(k, "RightWindowsAlt", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), sizeof multi);
    RegSetValueExA(k, "WindowsApplications", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>("%X%"), 4);
    RegSetValueExA(k, "StartMenuShowX", 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 4);
    RegSetValueExA(k, "StartMenuShowY", 0, REG_BINARY, bytes, sizeof bytes);
    RegCloseKey(k);
    HKEY desktop;
    RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_ALL_ACCESS, &desktop);
    char oldDelay[32] = "400";
    DWORD size = sizeof oldDelay;
    RegQueryValueExA(desktop, "MenuShowDelay", nullptr, nullptr, reinterpret_cast<BYTE*>(oldDelay), &size);
    RegSetValueExA(desktop, "MenuShowDelay", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);
    std::string log = ThisFolder() + "\\log.txt";
    DeleteFileA(log.c_str());
    TempFolder cwd;
    Start(XpLinkProgramPath(), cwd.Path());
    PostToAll("KestrolaShowOldInstanceMenu");
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; })) << "opened all the same";
    // Before the window exists the log is in the current folder, afterwards beside the program.
    EXPECT_NE(ReadWholeFile(cwd / "log.txt").find("SetScreenSize'x' is not a valid integer value"), std::string::npos)
        << ReadWholeFile(cwd / "log.txt");
    EXPECT_NE(ReadWholeFile(log).find("MainFormShow'abc' is not a valid integer value"), std::string::npos)
        << ReadWholeFile(log);
    EXPECT_NE(ReadWholeFile(log).find("StartHookLink"), std::string::npos) << "the text setting is logged";
    EXPECT_TRUE(kestrola->Running());
    RegSetValueExA(desktop, "MenuShowDelay", 0, REG_SZ, reinterpret_cast<const BYTE*>(oldDelay), size);
    RegCloseKey(desktop);
    DeleteFileA(log.c_str());
}

namespace {

// Every other system, and the 64-bit program everywhere: the program's own low-level hook.
class OwnChordHook : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        ForgetEverything();
        ReportWindowsXp(false);
        WriteSetting("ShowTip", 1);  // no first-run settings over the chords below
        WriteSetting("LeftWindowsAlt", 1);
        WriteSetting("RightWindowsAlt", 1);
        WriteSetting("WindowsApplications", 0);
        g_keys.clear();
        g_menuBarActivations = 0;
        GetCursorPos(&pointerWas);
    }
    void TearDown() override {
        kestrola.reset();
        if (other) DestroyWindow(other);
        ForgetEverything();
        SetCursorPos(pointerWas.x, pointerWas.y);  // the next case's panel may open under it
    }
    void Start() {
        kestrola = std::make_unique<Program>();
        window = kestrola->WaitForMainWindow();
        ASSERT_NE(window, nullptr);
    }
    // Another application in the foreground, with the pointer resting on it.
    void FocusOther() {
        if (!other) {
            other = MakeWindow("KestrolaKeyRecorder", "recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 300, 300,
                               300, 200, KeyRecorder);
            HMENU bar = CreateMenu();
            AppendMenuA(bar, MF_STRING, 1, "&File");
            SetMenu(other, bar);
        }
        SetForegroundWindow(other);
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other; }));
        SetCursorPos(450, 400);
    }
    bool Shown() const { return IsWindowVisible(window) != FALSE; }
    std::unique_ptr<Program> kestrola;
    HWND window = nullptr, other = nullptr;
    POINT pointerWas{};
};

// A chord fires at its release and the panel opens 300 ms later: a second is ample to tell.
constexpr DWORD kNothingMs = 1000;

}  // namespace

TEST_F(OwnChordHook, EachTickedChordOpensAndClosesThePanelAndNothingElseDoes) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return HasOwnChordHook(kestrola->Id()); })) << "two chords are ticked";
    EXPECT_FALSE(HookBlockView()) << "no library, no block";
    EXPECT_FALSE(LoadsModule(kestrola->Id(), "Kestrola.dll"));

    // The menu bar answers Alt alone, so the check below can tell.
    FocusOther();
    TypeChord({VK_LMENU});
    ASSERT_TRUE(WaitUntil([] { return g_menuBarActivations == 1; })) << "Alt alone activates the menu bar";
    EXPECT_FALSE(WaitUntil([&] { return Shown(); }, kNothingMs)) << "Alt alone";

    struct Case {
        std::initializer_list<WORD> keys;
        const char* what;
    } chords[] = {{{VK_LWIN, VK_LMENU}, "left Windows + left Alt"},
                  {{VK_LMENU, VK_LWIN}, "left Alt + left Windows"},
                  {{VK_RWIN, VK_RMENU}, "right Windows + right Alt"}};
    for (const Case& c : chords) {
        SCOPED_TRACE(c.what);
        FocusOther();
        g_keys.clear();
        g_menuBarActivations = 0;
        TypeChord(c.keys);
        ASSERT_TRUE(WaitUntil([&] { return Shown(); }));
        // The neutral key came between the presses and the releases: no menu bar, no Start menu.
        EXPECT_EQ(g_menuBarActivations, 0);
        size_t neutral = IndexOf("dE8");
        ASSERT_LT(neutral, g_keys.size()) << testing::PrintToString(g_keys);
        EXPECT_LT(neutral, IndexOf("u12")) << testing::PrintToString(g_keys);
        EXPECT_LT(neutral, IndexOf(c.keys.begin()[0] == VK_RWIN ? "u5C" : "u5B")) << testing::PrintToString(g_keys);
        // The panel has the focus now; the same chord closes it.
        TypeChord(c.keys);
        ASSERT_TRUE(WaitUntil([&] { return !Shown(); })) << "a second press closes it";
    }

    struct Nothing {
        std::initializer_list<WORD> keys;
        const char* what;
    } nothing[] = {{{VK_RWIN, VK_APPS}, "an unticked chord"},
                   {{VK_LWIN}, "the Windows key alone"},
                   {{VK_LWIN, 'E'}, "Windows + another key"},
                   {{VK_LWIN, VK_LMENU, 'K'}, "Windows + Alt + a letter"},
                   {{VK_LWIN, VK_RMENU}, "left Windows + right Alt"}};
    for (const Nothing& n : nothing) {
        FocusOther();
        TypeChord(n.keys);
        EXPECT_FALSE(WaitUntil([&] { return Shown(); }, kNothingMs)) << n.what;
    }
}

TEST_F(OwnChordHook, SettingsOkTakesEffectAtOnceAndNoChordMeansNoHook) {
    WriteSetting("LeftWindowsAlt", 0);
    WriteSetting("RightWindowsAlt", 0);
    Start();
    PostToAll("KestrolaShowOldInstanceMenu");  // the program has come up when its panel has
    ASSERT_TRUE(WaitUntil([&] { return Shown(); }));
    EXPECT_FALSE(HasOwnChordHook(kestrola->Id())) << "no chord ticked, no hook";
    auto settings = [&](std::initializer_list<std::pair<int, bool>> boxes) {
        PostMessageA(window, WM_COMMAND, 102, 0);
        HWND dialog = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (dialog = FindWindowA("#32770", "Settings")) != nullptr && IsWindowVisible(dialog); }));
        for (auto [id, on] : boxes) CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    };
    settings({{207, true}});  // right Windows + Applications
    ASSERT_TRUE(WaitUntil([&] { return HasOwnChordHook(kestrola->Id()); })) << "ticked: the hook is there";
    FocusOther();
    g_keys.clear();
    TypeChord({VK_RWIN, VK_APPS});
    ASSERT_TRUE(WaitUntil([&] { return Shown(); }));
    EXPECT_EQ(IndexOf("d5D"), g_keys.size()) << "the chord's Applications key went no further";
    TypeChord({VK_RWIN, VK_APPS});
    ASSERT_TRUE(WaitUntil([&] { return !Shown(); }));
    settings({{207, false}});
    EXPECT_TRUE(WaitUntil([&] { return !HasOwnChordHook(kestrola->Id()); })) << "unticked: the hook is gone";
    FocusOther();
    TypeChord({VK_RWIN, VK_APPS});
    EXPECT_FALSE(WaitUntil([&] { return Shown(); }, kNothingMs));
}

// The hook's own thread answers the system at once while the window's thread fills thousands of
// entries: other programs keep their keyboard, and the chord waits for the panel.
TEST_F(OwnChordHook, TheKeyboardWorksWhileTheProgramIsBusyAndTheChordWaitsForIt) {
    // Each directly in Programs: an entry of its own, its icon asked for in the first fill.
    struct Entries {
        std::string root = SpecialFolder(CSIDL_PROGRAMS);
        std::string Name(int i) const {
            char name[32];
            wsprintfA(name, "\\Tool %04d.lnk", i);
            return root + name;
        }
        ~Entries() {
            for (int i = 0; i < 1500; ++i) DeleteFileA(Name(i).c_str());
        }
    } entries;
    ASSERT_TRUE(MakeShortcut(entries.Name(0), ProgramPath()));
    for (int i = 1; i < 1500; ++i) ASSERT_TRUE(CopyFileA(entries.Name(0).c_str(), entries.Name(i).c_str(), FALSE));
    FocusOther();
    Start();
    auto busy = [&] {
        DWORD_PTR r;
        return !SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 200, &r);
    };
    ASSERT_TRUE(WaitUntil([&] { return HasOwnChordHook(kestrola->Id()); }));
    ASSERT_TRUE(busy()) << "the first fill is under way";
    FocusOther();
    g_keys.clear();
    DWORD typed = GetTickCount();
    TypeChord({'Q'});
    ASSERT_TRUE(WaitUntil([] { return IndexOf("u51") < g_keys.size(); }, 2000)) << "the keyboard waited for the program";
    EXPECT_LT(GetTickCount() - typed, 1000u);
    EXPECT_TRUE(busy()) << "still filling: the keys did not wait for it";
    TypeChord({VK_LWIN, VK_LMENU});
    EXPECT_TRUE(WaitUntil([&] { return Shown(); }, 90000)) << "the chord opens the panel once the fill is done";
}
