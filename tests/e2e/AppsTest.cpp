// The packaged apps of the Applications folder on the panel, with the stand-in folder registered.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <map>
#include <memory>

#include "platform/Files.h"
#include "platform/Text.h"
#include "support/AppsStandIn.h"
#include "support/CatalogueSetup.h"
#include "support/Input.h"
#include "support/Program.h"
#include "support/Shortcut.h"
#include "support/TempFolder.h"

namespace {

const char kCalculator[] = "Microsoft.WindowsCalculator_8wekyb3d8bbwe!App";
const char kSettings[] = "windows.immersivecontrolpanel_cw5n1h2txyewy!microsoft.windows.immersivecontrolpanel";
const char kTerminal[] = "Microsoft.WindowsTerminal_8wekyb3d8bbwe!App";
const char kPaint[] = "Microsoft.Paint_8wekyb3d8bbwe!App";
const char kNotes[] = "Contoso.Notes_1234567890abc!App";

std::string AppAt(const std::string& id) { return std::string("shell:AppsFolder\\") + id; }
std::string Family(const std::string& id) { return id.substr(0, id.find('!')); }

class Apps : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        ForgetEverything();
        DeleteFileA((ThisFolder() + "\\log.txt").c_str());  // an earlier case's lines are not this one's
        common = AnsiLowerFileName(SpecialFolder(CSIDL_COMMON_PROGRAMS));
        for (auto& [name, colour] : std::map<std::string, COLORREF>{
                 {"red", RGB(255, 0, 0)}, {"green", RGB(0, 255, 0)}, {"blue", RGB(0, 0, 255)}})
            WriteSolidIcon(icons.Path() + "\\" + name + ".ico", colour);
        // A shortcut that starts an app: the app is on the panel through it already.
        notesLink = common + "\\Contoso Notes.lnk";
        ASSERT_TRUE(MakeShortcut(notesLink, icons.Path() + "\\notes.exe"));
        WriteWholeFile(notesLink, WithAppId(ReadWholeFile(notesLink), kNotes));
        listed = {
            {kCalculator, "Calculator", Family(kCalculator), "", Icon("red")},
            {kSettings, "Settings", Family(kSettings), "", Icon("green")},
            {kTerminal, "Terminal", Family(kTerminal), "", Icon("blue")},
            {"Microsoft.Helper_8wekyb3d8bbwe!App", "Helper", "Microsoft.Helper_8wekyb3d8bbwe", "h", Icon("red")},
            {"Microsoft.MicrosoftEdge_8wekyb3d8bbwe!App!Tile7", "Pinned page", "Microsoft.MicrosoftEdge_8wekyb3d8bbwe",
             "", Icon("red")},
            {kNotes, "Contoso Notes", Family(kNotes), "", Icon("red")},
            // A program of the Start Menu's shortcuts, as the folder lists those too.
            {"{6D809377-6AF0-444B-8957-A3773F02200E}\\Editor\\editor.exe", "Editor", "", "", Icon("red")},
        };
        standIn.List(listed);
    }
    void TearDown() override {
        if (OpenMenuWindow()) {
            Key(VK_ESCAPE);
            WaitUntil([] { return OpenMenuWindow() == nullptr; }, 3000);
        }
        kestrola.reset();
        DeleteFileA(notesLink.c_str());
        DeleteFileA(rebuildFile.c_str());
        ForgetEverything();
        CoUninitialize();
    }
    std::string Icon(const char* name) const { return icons.Path() + "\\" + name + ".ico"; }
    void Start() {
        kestrola = std::make_unique<Program>();
        window = kestrola->WaitForMainWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitUntil([] { return CatalogueSlot(AppAt(kCalculator)) > 0; })) << "the apps in the catalogue";
        WaitUntil([] { return false; }, 500);  // the watchers start after the first fill
    }
    std::map<std::string, int> Slots() const {
        std::map<std::string, int> slots;
        for (const StandInApp& a : listed) slots[a.id] = CatalogueSlot(AppAt(a.id));
        slots["notes shortcut"] = CatalogueSlot(notesLink);
        return slots;
    }
    // One rebuild, seen by a file that comes (or goes) being taken in; right in the Start Menu
    // folder, as Wine reports nothing from the folders below it.
    void Rebuild() {
        bool there = FileExists(rebuildFile);
        if (there)
            DeleteFileA(rebuildFile.c_str());
        else
            WriteWholeFile(rebuildFile, "");
        std::string quick = AppDataFolder() + "\\Kestrola\\quicketab1.ini";
        ASSERT_TRUE(WaitUntil([&] { return SlotKeyOf(ReadWholeFile(quick), rebuildFile).empty() == there; })) << "a rebuild";
    }
    void ShowPanel() {
        MoveTo({0, 0});
        PostToAll("KestrolaShowOldInstanceMenu");
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; }));
    }
    // Whether the shown panel paints more than a few pixels of the colour in the slot's cell.
    bool Painted(int slot, COLORREF colour) const {
        return WaitUntil([&] { return ColouredPixelsInSlot(slot, colour) > 20; }, 3000);
    }
    int ColouredPixelsInSlot(int slot, COLORREF colour) const {
        POINT c = PanelSlotCentre(window, slot);
        int w = GetSystemMetrics(SM_CXICONSPACING), h = GetSystemMetrics(SM_CYICONSPACING);
        RECT cell{c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2};
        return PixelsNear(cell, colour);
    }
    bool LogMentionsApps() const {
        std::string log = ReadWholeFile(ThisFolder() + "\\log.txt");
        return log.find("AppsFolder") != std::string::npos;
    }

    AppsStandIn standIn;
    TempFolder icons;
    std::vector<StandInApp> listed;
    std::string common, notesLink, rebuildFile = SpecialFolder(CSIDL_STARTMENU) + "\\Rebuild.txt";
    std::unique_ptr<Program> kestrola;
    HWND window = nullptr;
};

}  // namespace

// One program's life, as the cases are long: what is listed, logos, menu and start, then five
// rebuilds (two of them switching the apps off and on) and three restarts.
TEST_F(Apps, ListedAppsShowTheirLogosStartShowTheirMenusAndKeepTheirSlotsOverRebuildsAndRestarts) {
    Start();
    std::map<std::string, int> first = Slots();
    EXPECT_GT(first["notes shortcut"], 0);
    for (const StandInApp& a : listed) {
        bool shown = a.id == kCalculator || a.id == kSettings || a.id == kTerminal;
        EXPECT_EQ(first[a.id] > 0, shown) << a.id;
    }
    // Sorted by the names they show, among the shortcuts: Calculator, Contoso Notes, Settings, Terminal.
    EXPECT_LT(first[kCalculator], first["notes shortcut"]);
    EXPECT_LT(first["notes shortcut"], first[kSettings]);
    EXPECT_LT(first[kSettings], first[kTerminal]);

    ShowPanel();
    EXPECT_TRUE(Painted(first[kCalculator], RGB(255, 0, 0))) << "Calculator's own logo";
    EXPECT_TRUE(Painted(first[kSettings], RGB(0, 255, 0))) << "Settings' own logo";
    EXPECT_EQ(ColouredPixelsInSlot(first[kSettings], RGB(255, 0, 0)), 0);

    POINT calculator = PanelSlotCentre(window, first[kCalculator]);
    Click(calculator, true);
    ASSERT_TRUE(WaitUntil([] { return OpenMenuWindow() != nullptr; }, 20000)) << "the app's menu";
    EXPECT_EQ(standIn.Recorded(), std::vector<std::string>{std::string("menu ") + kCalculator});
    Key(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([] { return OpenMenuWindow() == nullptr; }));
    standIn.ClearRecord();
    HoverUntil(calculator, [] { return false; }, 300);
    Click(calculator);
    ASSERT_TRUE(WaitUntil([&] { return !standIn.Recorded().empty(); })) << "a start";
    EXPECT_EQ(standIn.Recorded(), std::vector<std::string>{std::string("start ") + kCalculator});
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(window); })) << "the panel goes";

    WriteSetting("ShowApps", 0);
    Rebuild();
    EXPECT_EQ(Slots(), first) << "switched off: kept, not removed";
    ShowPanel();
    ASSERT_TRUE(Painted(first["notes shortcut"], RGB(255, 255, 255))) << "the panel painted";
    for (const char* id : {kCalculator, kSettings, kTerminal})
        EXPECT_EQ(ColouredPixelsInSlot(first[id], RGB(255, 0, 0)) + ColouredPixelsInSlot(first[id], RGB(0, 255, 0)) +
                      ColouredPixelsInSlot(first[id], RGB(0, 0, 255)),
                  0)
            << id << " is not shown";
    Key(VK_ESCAPE);
    WriteSetting("ShowApps", 1);
    Rebuild();
    ShowPanel();
    EXPECT_TRUE(Painted(first[kTerminal], RGB(0, 0, 255))) << "switched on: Terminal is back";
    Key(VK_ESCAPE);

    for (int i = 0; i < 3; ++i) Rebuild();
    std::map<std::string, int> after = Slots();
    after["notes shortcut"] = first["notes shortcut"];
    EXPECT_EQ(after, first) << "after five rebuilds";
    for (int i = 0; i < 3; ++i) {
        kestrola.reset();
        Start();
        ASSERT_EQ(Slots(), first) << "restart " << i + 1;
    }
    EXPECT_FALSE(LogMentionsApps());
}

TEST_F(Apps, AnInstallComesStampedNewAnUpdateKeepsItsSlotAndAnUninstallFreesIt) {
    Start();
    std::map<std::string, int> before = Slots();
    std::string tab = AppDataFolder() + "\\Kestrola\\tab1.ini";
    auto stamp = [&](int slot) {
        char text[64] = {};
        GetPrivateProfileStringA("SetupTime", std::to_string(slot).c_str(), "", text, sizeof text, tab.c_str());
        return std::string(text);
    };
    EXPECT_EQ(stamp(before[kCalculator]), "") << "the first fill stamps nothing";

    listed.push_back({kPaint, "Paint", Family(kPaint), "", Icon("blue")});
    DWORD start = GetTickCount();
    standIn.List(listed);  // the install registers the family: the program hears of it
    ASSERT_TRUE(WaitUntil([] { return CatalogueSlot(AppAt(kPaint)) > 0; }, 10000)) << "the install, within 10 s";
    EXPECT_LT(GetTickCount() - start, 10000u);
    EXPECT_NE(stamp(CatalogueSlot(AppAt(kPaint))), "") << "stamped new";

    // Terminal is being updated: gone from the list a while, its family still registered.
    listed.erase(std::remove_if(listed.begin(), listed.end(), [](const StandInApp& a) { return a.id == kTerminal; }),
                 listed.end());
    standIn.List(listed);
    Rebuild();
    EXPECT_EQ(CatalogueSlot(AppAt(kTerminal)), before[kTerminal]) << "kept while its family is there";

    // Calculator is uninstalled: its family goes with it.
    listed.erase(std::remove_if(listed.begin(), listed.end(), [](const StandInApp& a) { return a.id == kCalculator; }),
                 listed.end());
    standIn.List(listed);
    standIn.RegisterFamily(Family(kCalculator), false);
    ASSERT_TRUE(WaitUntil([] { return CatalogueSlot(AppAt(kCalculator)) == 0; }, 10000)) << "the uninstall, within 10 s";
    EXPECT_EQ(stamp(before[kCalculator]), "");
    EXPECT_EQ(CatalogueSlot(AppAt(kSettings)), before[kSettings]);
    EXPECT_FALSE(LogMentionsApps());

    // The folder cannot be enumerated (the service not ready): every stored app stays, said once.
    standIn.List(listed, true);
    Rebuild();
    EXPECT_EQ(CatalogueSlot(AppAt(kSettings)), before[kSettings]);
    EXPECT_EQ(CatalogueSlot(AppAt(kTerminal)), before[kTerminal]);
    EXPECT_GT(CatalogueSlot(AppAt(kPaint)), 0);
    EXPECT_TRUE(LogMentionsApps());
}

// Wine's own shell has no Applications folder: the program looks, finds nothing and says nothing.
TEST(WinesOwnShell, ListsNoAppsAndSaysNothingOnWindows10) {
    ForgetEverything();
    AppsStandIn windows10(false);
    DeleteFileA((ThisFolder() + "\\log.txt").c_str());
    {
        Program kestrola;
        ASSERT_NE(kestrola.WaitForMainWindow(), nullptr);
        ASSERT_TRUE(WaitUntil([] { return FileExists(AppDataFolder() + "\\Kestrola\\tab1.ini"); }));
        std::string user = SpecialFolder(CSIDL_PROGRAMS);
        EXPECT_GT(CatalogueSlot(user + "\\Administrative Tools"), 0) << "the prefix's own folder, as always";
        EXPECT_EQ(ReadWholeFile(AppDataFolder() + "\\Kestrola\\tab1.ini").find("AppsFolder"), std::string::npos);
    }
    EXPECT_EQ(ReadWholeFile(ThisFolder() + "\\log.txt").find("AppsFolder"), std::string::npos);
    ForgetEverything();
}
