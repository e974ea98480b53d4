// Starting programs from the panel and its folder submenus, and the shell's context menu.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstdlib>
#include <memory>

#include "panel/Geometry.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "shell/Registry.h"
#include "support/CatalogueSetup.h"
#include "support/Input.h"
#include "support/Program.h"
#include "support/Shortcut.h"
#include "support/TempFolder.h"

namespace {

class StartAndMenus : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        ForgetEverything();
        user = SpecialFolder(CSIDL_PROGRAMS);
        common = SpecialFolder(CSIDL_COMMON_PROGRAMS);
        recorder = ThisFolder() + "\\recorder.exe";
        record = ThisFolder() + "\\recorded.txt";
        DeleteFileA(record.c_str());
        made = {common + "\\Record.lnk", user + "\\Other.lnk", user + "\\Tools\\First.lnk",
                common + "\\Tools\\Second.lnk", common + "\\Tools\\Deep\\Third.lnk", user + "\\Games\\A.lnk",
                user + "\\Games\\B.lnk"};
        const char* args[] = {"one two", "other", "first", "second", "third", "a", "b"};
        // Record's working folder names a variable, as stock shortcuts do; the program inherits it.
        SetEnvironmentVariableA("KESTROLA_TEST_WORK", work.Path().c_str());
        for (size_t i = 0; i < made.size(); ++i)
            ASSERT_TRUE(MakeShortcut(made[i], recorder, args[i], i == 0 ? "%KESTROLA_TEST_WORK%" : work.Path(), false))
                << made[i];
        // A program of the system folder, as the stock shortcuts of 64-bit Windows point to.
        char system[MAX_PATH] = {};
        GetSystemDirectoryA(system, MAX_PATH);
        systemProgram = std::string(system) + "\\kestrola-recorder.exe";
        ASSERT_TRUE(CopyFileA(recorder.c_str(), systemProgram.c_str(), FALSE)) << systemProgram;
        made.push_back(common + "\\System.lnk");
        ASSERT_TRUE(MakeShortcut(made.back(), systemProgram, "native", work.Path(), false));
        // A name outside the code page: known to the program by its short alias only.
        std::string plain = common + "\\Foreign.lnk";
        ASSERT_TRUE(MakeShortcut(plain, recorder, "foreign", work.Path(), false));
        foreign = ToWide(common) + L"\\\x4E2D\x6587.lnk";
        ASSERT_TRUE(MoveFileW(ToWide(plain).c_str(), foreign.c_str()));
        kestrola = std::make_unique<Program>("", "", Exe());  // after the shortcuts, so its first scan sees them
        window = kestrola->WaitForMainWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return Slot(common + "\\Record.lnk") > 0; })) << "catalogue written";
        // A pointer left over a cell by the last case would show a hand before any move of this one.
        MoveTo({0, 0});
        PostToAll("KestrolaShowOldInstanceMenu");
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(window) && GetForegroundWindow() == window; }));
        RECT r = ScreenRect(window);
        ASSERT_FALSE(PtInRect(&r, POINT{0, 0})) << "the pointer parked off the panel";
    }
    void TearDown() override {
        if (OpenMenuWindow()) {
            Key(VK_ESCAPE);
            WaitUntil([] { return OpenMenuWindow() == nullptr; }, 3000);
        }
        for (const std::string& f : made) DeleteFileA(f.c_str());
        DeleteFileW(foreign.c_str());
        RemoveDirectoryA((common + "\\Tools\\Deep").c_str());
        RemoveDirectoryA((common + "\\Tools").c_str());
        RemoveDirectoryA((user + "\\Tools").c_str());
        RemoveDirectoryA((user + "\\Games").c_str());
        DeleteFileA(record.c_str());
        kestrola.reset();
        DeleteFileA(systemProgram.c_str());
        DeleteFileA((FolderOf(systemProgram) + "recorded.txt").c_str());
        ForgetEverything();
        CoUninitialize();
    }

    // The program to start: the one beside the tests, whose folder takes the log.
    virtual std::string Exe() { return ProgramPath(); }

    static int Slot(const std::string& path) { return CatalogueSlot(path); }
    // Screen point in the middle of the entry's cell.
    POINT CellCentre(const std::string& path) const { return SlotCentre(Slot(path)); }
    POINT SlotCentre(int slot) const { return PanelSlotCentre(window, slot); }
    // Each process loads its own copy of a system cursor, so the panel's arrow is learnt over the
    // header (there is no cursor before the first move); a shape must hold for five polls.
    static HCURSOR Shape() {
        CURSORINFO c{};
        c.cbSize = sizeof c;
        return GetCursorInfo(&c) ? c.hCursor : nullptr;
    }
    HCURSOR PanelArrow() const {
        RECT w = ScreenRect(window);
        HCURSOR arrow = nullptr;
        int held = 0;
        EXPECT_TRUE(HoverUntil({w.right - 20, w.top + 5}, [&] {
            HCURSOR now = Shape();
            held = now && now == arrow ? held + 1 : 0;
            arrow = now;
            return held == 4;
        })) << "the header: no entry, the class's arrow";
        return arrow;
    }
    // The hand that the panel shows over a program's cell there, once it shows it: the proof that
    // the pointer reached the cell before a button goes down.
    static HCURSOR HandAt(POINT p, HCURSOR arrow) {
        HCURSOR hand = nullptr;
        EXPECT_TRUE(HoverUntil(p, [&] { return (hand = Shape()) != arrow && hand; })) << "a hand over a program";
        return hand;
    }
    void ClickProgram(POINT p) const {
        HandAt(p, PanelArrow());
        Click(p);
    }
    std::string Recorded() const { return ReadWholeFile(record); }
    bool RecordedSomething() const { return GetFileAttributesA(record.c_str()) != INVALID_FILE_ATTRIBUTES; }

    TempFolder work;
    std::wstring foreign;
    static std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('\\') + 1); }

    std::string user, common, recorder, record, systemProgram;
    std::vector<std::string> made;
    std::unique_ptr<Program> kestrola;
    HWND window = nullptr;
};

}  // namespace

TEST_F(StartAndMenus, ClickingAShortcutStartsItsTargetAndHidesThePanel) {
    ClickProgram(CellCentre(common + "\\Record.lnk"));
    ASSERT_TRUE(WaitUntil([&] { return Recorded().find('\n') != Recorded().rfind('\n'); }, 20000));
    std::string text = Recorded();
    std::string args = text.substr(0, text.find('\n'));
    std::string cwd = text.substr(text.find('\n') + 1);
    cwd = cwd.substr(0, cwd.find('\n'));
    EXPECT_EQ(args, "one two");
    EXPECT_EQ(AnsiLowerFileName(cwd), AnsiLowerFileName(work.Path())) << "the shortcut's working folder, expanded";
    EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(StartAndMenus, HoveringAFolderOpensItsMergedSubmenuAndAnotherEntryClosesIt) {
    ASSERT_TRUE(HoverUntil(CellCentre(user + "\\Tools"), [] { return OpenMenuWindow() != nullptr; }, 20000))
        << "submenu after the delay";
    EXPECT_TRUE(HoverUntil(CellCentre(user + "\\Other.lnk"), [] { return OpenMenuWindow() == nullptr; }, 5000))
        << "closed by the pointer watch";
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(RecordedSomething());
}

TEST_F(StartAndMenus, ChoosingASubmenuFileStartsIt) {
    ASSERT_TRUE(HoverUntil(CellCentre(user + "\\Tools"), [] { return OpenMenuWindow() != nullptr; }, 20000));
    // Deep (folders first), then First from the user's folder (the first file of the merged list),
    // then Second from all users'.
    for (int i = 0; i < 2; ++i) Key(VK_DOWN);
    Key(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return RecordedSomething() && Recorded().find('\n') != Recorded().rfind('\n'); },
                          20000));
    EXPECT_EQ(Recorded().substr(0, Recorded().find('\n')), "first");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(window); }));
}

TEST_F(StartAndMenus, ClickingAFolderOpensItsSubmenuAtOnceAndAnExitRequestEndsTheProgramWhileItIsOpen) {
    Click(CellCentre(user + "\\Tools"));
    ASSERT_TRUE(WaitUntil([] { return OpenMenuWindow() != nullptr; }, 20000));
    RECT menu = ScreenRect(OpenMenuWindow());
    const LONG toolsHeight = menu.bottom - menu.top;
    EXPECT_GT(menu.left, CellCentre(user + "\\Tools").x) << "beside the entry";
    if (const char* hold = std::getenv("KESTROLA_HOLD_MS")) Sleep(static_cast<DWORD>(atoi(hold)));  // screenshots
    Key(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return OpenMenuWindow() == nullptr; }));
    EXPECT_FALSE(RecordedSomething());
    EXPECT_TRUE(IsWindowVisible(window));
    // Hovered (a click can land where the pointer was), the next folder's menu is its own.
    ASSERT_TRUE(HoverUntil(CellCentre(user + "\\Games"), [] { return OpenMenuWindow() != nullptr; }, 20000));
    GetWindowRect(OpenMenuWindow(), &menu);
    EXPECT_LT(menu.bottom - menu.top, toolsHeight) << "this folder's two items, not the last menu's three";
    PostToAll("WM_ProgramExit_Kestrola");  // as "Kestrola.exe exit" does
    EXPECT_EQ(kestrola->WaitForExit(10000), 0u) << "not held by the submenu's loop";
}

TEST_F(StartAndMenus, RightClickShowsTheShellMenuAndEscapeRunsNothing) {
    Click(CellCentre(common + "\\Record.lnk"), true);
    ASSERT_TRUE(WaitUntil([] { return OpenMenuWindow() != nullptr; }, 20000)) << "the shell's context menu";
    Key(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return OpenMenuWindow() == nullptr; }));
    EXPECT_FALSE(WaitUntil([&] { return RecordedSomething(); }, 1500));
    EXPECT_TRUE(IsWindowVisible(window)) << "closing the menu leaves the panel";
}

TEST_F(StartAndMenus, PointerIsAHandOverProgramsAndTheSystemsOwnOverFolders) {
    HCURSOR arrow = PanelArrow(), hand = HandAt(CellCentre(common + "\\Record.lnk"), arrow);
    // Held for five polls before its submenu opens: the menu's own arrow would hide a hand kept
    // over the folder, and so would a look between the system's pointer and the program's.
    int held = 0;
    EXPECT_TRUE(HoverUntil(CellCentre(user + "\\Tools"), [&] {
        held = OpenMenuWindow() == nullptr && Shape() == arrow ? held + 1 : 0;
        return held == 5;
    })) << "the hand stays over a folder";
    ASSERT_TRUE(HoverUntil(CellCentre(user + "\\Other.lnk"), [&] { return Shape() == hand; }));
    // Asked for the pointer with no move after it (a window closed under a still pointer): the
    // class's arrow must not undo the hand.
    SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_FALSE(WaitUntil([&] { return Shape() != hand; }, 500));
}

TEST_F(StartAndMenus, TheContextMenuMessageEndsThePointerWatchOfAHoveredSubmenu) {
    POINT tools = CellCentre(user + "\\Tools");
    ASSERT_TRUE(HoverUntil(tools, [] { return OpenMenuWindow() != nullptr; }, 20000)) << "opened by hovering: watched";
    Key(VK_ESCAPE);  // closed another way: the watch goes on
    ASSERT_TRUE(WaitUntil([] { return OpenMenuWindow() == nullptr; }));
    Click(tools, true);
    ASSERT_TRUE(WaitUntil([] { return OpenMenuWindow() != nullptr; }, 20000)) << "the shell's context menu";
    Key(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return OpenMenuWindow() == nullptr; }));
    Click(tools);  // opened by a click: not watched
    ASSERT_TRUE(WaitUntil([] { return OpenMenuWindow() != nullptr; }, 20000));
    EXPECT_FALSE(HoverUntil(CellCentre(common + "\\Record.lnk"), [] { return OpenMenuWindow() == nullptr; }, 1000))
        << "a watch left running closed the clicked submenu";
}

TEST_F(StartAndMenus, AShortcutToAProgramOfTheSystemFolderStartsIt) {
    // The 64-bit program sees the native system folder as it is; the 32-bit one on 64-bit Windows
    // reaches it through its alias (scripts/smoke32 shows that one).
    std::string systemRecord = FolderOf(systemProgram) + "recorded.txt";
    ClickProgram(CellCentre(common + "\\System.lnk"));
    ASSERT_TRUE(WaitUntil([&] { return ReadWholeFile(systemRecord).find('\n') != std::string::npos; }, 20000));
    EXPECT_EQ(ReadWholeFile(systemRecord).substr(0, ReadWholeFile(systemRecord).find('\n')), "native");
    EXPECT_FALSE(RecordedSomething()) << "the program in the system folder, not another";
}

// A copy of the program where neither its folder nor the data folder takes a log line.
class StartAndMenusWithoutLog : public StartAndMenus {
protected:
    std::string Exe() override {
        std::string exe = installed / "Kestrola.exe";
        EXPECT_TRUE(CopyFileA(ProgramPath().c_str(), exe.c_str(), FALSE));
        EXPECT_TRUE(CreateDirectoryA((installed / "log.txt").c_str(), nullptr));
        std::string data = AppDataFolder() + "\\Kestrola";
        EXPECT_TRUE(CreateDirectoryA(data.c_str(), nullptr) && CreateDirectoryA((data + "\\log.txt").c_str(), nullptr));
        // Deeper than a submenu goes: opening it logs that it was cut short.
        std::string deep = user + "\\Tools\\Far";
        for (int i = 0; i < 20; ++i) deep += "\\D";
        EXPECT_TRUE(ForceDirectories(deep));
        return exe;
    }
    void TearDown() override {
        StartAndMenus::TearDown();
        RemoveTree(user + "\\Tools");
    }
    TempFolder installed;
};

TEST_F(StartAndMenusWithoutLog, ASubmenuWhoseLogLineCannotBeWrittenIsShownWhole) {
    Click(CellCentre(user + "\\Tools"));
    // The log's failure is told once; the menu comes when the box is closed.
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = WindowOfProcess(kestrola->Id(), "#32770")) != nullptr; }, 20000));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([] { return OpenMenuWindow() != nullptr; }, 20000)) << "the submenu is built all the same";
    // Deep and Far (folders first), then First and Second: the last item is the one of all users.
    RECT r = ScreenRect(OpenMenuWindow());
    Click({(r.left + r.right) / 2, r.bottom - 8});
    ASSERT_TRUE(WaitUntil([&] { return Recorded().find('\n') != std::string::npos; }, 20000)) << "nothing started";
    EXPECT_EQ(Recorded().substr(0, Recorded().find('\n')), "second");
    PostToAll("KestrolaShowOldInstanceMenu");
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; }));
    Click(CellCentre(user + "\\Tools"));
    ASSERT_TRUE(WaitUntil([] { return OpenMenuWindow() != nullptr; }, 20000)) << "and no box the second time";
    EXPECT_EQ(WindowOfProcess(kestrola->Id(), "#32770"), nullptr);
}

TEST_F(StartAndMenus, AProgramNamedOutsideTheCodePageStartsFromItsShortAlias) {
    // Its entry is the one stored under a short alias ("~" in the name).
    std::string tab = ReadWholeFile(AppDataFolder() + "\\Kestrola\\tab1.ini");
    size_t tilde = tab.find('~');
    ASSERT_NE(tilde, std::string::npos) << tab;
    size_t line = tab.rfind('\n', tilde) + 1;
    int slot = std::atoi(tab.substr(line, tab.find('=', line) - line).c_str());
    ASSERT_GT(slot, 0);
    ClickProgram(SlotCentre(slot));
    ASSERT_TRUE(WaitUntil([&] { return Recorded().find('\n') != std::string::npos; }, 20000));
    EXPECT_EQ(Recorded().substr(0, Recorded().find('\n')), "foreign");
}

// The user's Programs folder away for a start, so that the shell cannot even look it up, while a
// program arrives for all users: its entries are shown and keep their slots and stamps, and once it
// is back the next rebuild knows it again without moving or stamping anything.
TEST_F(StartAndMenus, TheUsersProgramsAwayAtAStartAreShownAndKeepTheirSlotsAndStamps) {
    const std::string tab = AppDataFolder() + "\\Kestrola\\tab1.ini";
    // A stamped entry of the user's, found by the next start (Wine tells no change below the
    // Start Menu folder itself).
    kestrola.reset();
    made.push_back(user + "\\Later.lnk");
    ASSERT_TRUE(MakeShortcut(made.back(), recorder, "later", work.Path(), false));
    kestrola = std::make_unique<Program>("", "", Exe());
    ASSERT_TRUE(WaitUntil([&] { return Slot(made.back()) > 0; }, 10000)) << "a stamped entry of the user's";
    const std::string known = ReadWholeFile(tab);
    ASSERT_NE(known.find("[SetupTime]"), std::string::npos) << known;
    kestrola.reset();

    const std::string away = user + " away";
    struct PutBack {
        std::string user, away;
        ~PutBack() { MoveFileA(away.c_str(), user.c_str()); }
    } putBack{user, away};
    ASSERT_TRUE(MoveFileA(user.c_str(), away.c_str()));
    ASSERT_EQ(SpecialFolder(CSIDL_PROGRAMS), "") << "the shell cannot look it up";
    made.push_back(common + "\\Arrived.lnk");
    ASSERT_TRUE(MakeShortcut(made.back(), recorder, "arrived", work.Path(), false));
    kestrola = std::make_unique<Program>("", "", Exe());
    window = kestrola->WaitForMainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Slot(common + "\\Arrived.lnk") > 0; })) << ReadWholeFile(tab);
    for (const std::string& line : SplitLines(known))
        EXPECT_NE(ReadWholeFile(tab).find(line), std::string::npos) << line << " kept while away";
    MoveTo({0, 0});
    PostToAll("KestrolaShowOldInstanceMenu");
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(window) && GetForegroundWindow() == window; }));
    HandAt(CellCentre(user + "\\Later.lnk"), PanelArrow());  // shown as a program

    // Back, with one more program in it: the rebuild that its return starts takes it in.
    made.push_back(user + "\\Back.lnk");
    ASSERT_TRUE(MakeShortcut(away + "\\Back.lnk", recorder, "back", work.Path(), false));
    ASSERT_TRUE(MoveFileA(away.c_str(), user.c_str()));
    ASSERT_TRUE(WaitUntil([&] { return Slot(made.back()) > 0; }, 10000)) << "looked up again";
    std::string now = ReadWholeFile(tab);
    for (const std::string& line : SplitLines(known)) EXPECT_NE(now.find(line), std::string::npos) << line << " moved";
    EXPECT_EQ(SplitLines(now).size(), SplitLines(known).size() + 4) << "two entries and two stamps more: " << now;
}

// The shipped 32-bit program as a user of 64-bit Windows runs it (WOW64), from a folder that takes
// no log: it starts, fills its catalogue, shows its panel on a second start, logs into the data
// folder, starts a 64-bit program of the native system folder and one elsewhere, and ends on
// "exit".
class ShippedX86OnX64 : public StartAndMenus {
protected:
    void SetUp() override {
#ifndef KESTROLA_X86_BIN
        GTEST_SKIP() << "the 32-bit build's own suite runs the 32-bit program";
#else
        char wow[MAX_PATH] = {};
        if (!GetSystemWow64DirectoryA(wow, MAX_PATH) || !FileExists(std::string(wow) + "\\kernel32.dll"))
            GTEST_SKIP() << "this prefix has no 32-bit side: the machine runs no 32-bit programs";
        std::string bin = std::string("Z:") + KESTROLA_X86_BIN;
        for (char& c : bin)
            if (c == '/') c = '\\';
        exe = installed / "Kestrola.exe";
        ASSERT_TRUE(CopyFileA((bin + "\\Kestrola.exe").c_str(), exe.c_str(), FALSE)) << bin;
        ASSERT_TRUE(CopyFileA((bin + "\\Kestrola.dll").c_str(), (installed / "Kestrola.dll").c_str(), FALSE));
        ASSERT_TRUE(CreateDirectoryA((installed / "log.txt").c_str(), nullptr));
        StartAndMenus::SetUp();
        // A stored place that is no number: the next show logs it, into the data folder.
        WriteRegText(HKEY_CURRENT_USER, "Software\\Halvercot\\Kestrola", "StartMenuShowX", "abc");
        WriteSetting("StartMenuShowY", 10);
#endif
    }
    std::string Exe() override { return exe; }
    TempFolder installed;
    std::string exe;
};

TEST_F(ShippedX86OnX64, StartsShowsLogsStartsNativeAndOtherProgramsAndEnds) {
    DWORD type = 0;
    EXPECT_TRUE(GetBinaryTypeA(exe.c_str(), &type) && type == SCS_32BIT_BINARY) << type;
    // The panel by a second start.
    Key(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(window); }));
    Program second("", "", exe);
    EXPECT_EQ(second.WaitForExit(30000), 0u) << "the second start ends";
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, 30000)) << "and shows the running panel";
    EXPECT_TRUE(WaitUntil([&] {
        return ReadWholeFile(AppDataFolder() + "\\Kestrola\\log.txt").find("MainFormShow'abc' is not a valid integer") !=
               std::string::npos;
    })) << "the log in the data folder";
    // A 64-bit program elsewhere and one of the system folder, reached through its alias.
    ClickProgram(CellCentre(common + "\\Record.lnk"));
    ASSERT_TRUE(WaitUntil([&] { return Recorded().find('\n') != std::string::npos; }, 20000));
    EXPECT_EQ(Recorded().substr(0, Recorded().find('\n')), "one two");
    // Shown again by a start, as a user does: under Wine a panel shown by the test's broadcast once
    // another program had the focus takes no pointer input (the same for the 64-bit program).
    MoveTo({0, 0});
    Program again("", "", exe);
    EXPECT_EQ(again.WaitForExit(30000), 0u);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(window) && GetForegroundWindow() == window; }));
    std::string systemRecord = FolderOf(systemProgram) + "recorded.txt";
    ClickProgram(CellCentre(common + "\\System.lnk"));
    ASSERT_TRUE(WaitUntil([&] { return ReadWholeFile(systemRecord).find('\n') != std::string::npos; }, 20000));
    EXPECT_EQ(ReadWholeFile(systemRecord).substr(0, ReadWholeFile(systemRecord).find('\n')), "native");
    Program exit("exit", "", exe);
    EXPECT_EQ(kestrola->WaitForExit(20000), 0u) << "ended by \"exit\"";
    EXPECT_EQ(exit.WaitForExit(20000), 0u);
}
