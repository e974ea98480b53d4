#include <gtest/gtest.h>

#include "catalogue/AppRules.h"
#include "catalogue/LinkAppId.h"
#include "support/Shortcut.h"

// How an app is stored and found again: the shell's own path, never taken for a file's name.
TEST(AppStorage, AnAppIsItsWholePathAFileItsLastComponent) {
    struct Case {
        const char* stored;
        bool app;
        const char* aumid;
        const char* pending;
    } cases[] = {
        {"shell:AppsFolder\\Microsoft.WindowsCalculator_8wekyb3d8bbwe!App", true,
         "Microsoft.WindowsCalculator_8wekyb3d8bbwe!App", "shell:AppsFolder\\Microsoft.WindowsCalculator_8wekyb3d8bbwe!App"},
        {"SHELL:appsfolder\\A_b!C", true, "A_b!C", "SHELL:appsfolder\\A_b!C"},  // the shell ignores case
        {"shell:AppsFolder\\", false, "", ""},                                      // no ID
        {"shell:AppsFolderX\\A!B", false, "", "A!B"},
        {"c:\\start menu\\programs\\Calculator.lnk", false, "", "Calculator.lnk"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsAppPath(c.stored), c.app) << c.stored;
        EXPECT_EQ(AumidOfAppPath(c.stored), c.aumid) << c.stored;
        EXPECT_EQ(PendingNameOf(c.stored), c.pending) << c.stored;
    }
    EXPECT_EQ(AppPath("A_b!C"), "shell:AppsFolder\\A_b!C");
    EXPECT_EQ(AumidOfAppPath(AppPath("A_b!C")), "A_b!C");
}

// What the system's own list leaves out stays off the panel.
TEST(AppListing, OnlyAPackagesPrimaryVisibleNamedEntryNotStartedByAShortcut) {
    const std::string family = "Microsoft.WindowsTerminal_8wekyb3d8bbwe";
    std::set<std::string> linked = {"contoso.notes_1234567890abc!app"};
    struct Case {
        AppFacts app;
        bool listed;
        const char* why;
    } cases[] = {
        {{family + "!App", L"Terminal", family, false}, true, "a packaged app"},
        {{"MICROSOFT.WindowsTerminal_8wekyb3d8bbwe!App", L"Terminal", family, false}, true, "family case"},
        {{family + "!App", L"Terminal", family, true}, false, "hidden"},
        {{family + "!App", L"", family, false}, false, "no name to show"},
        {{family + "!App", L"Terminal", "", false}, false, "no package: a program of a shortcut"},
        {{family + "!App!Tile7", L"Pinned", family, false}, false, "a secondary tile"},
        {{family + "!", L"Terminal", family, false}, false, "no application ID"},
        {{family, L"Terminal", family, false}, false, "no '!'"},
        {{"Other_8wekyb3d8bbwe!App", L"Other", family, false}, false, "another family's ID"},
        {{family + "!App\\x.exe", L"X", family, false}, false, "a path"},
        {{"{6D809377-6AF0-444B-8957-A3773F02200E}\\Editor\\editor.exe", L"Editor", "", false}, false, "a program"},
        {{"Contoso.Notes_1234567890abc!App", L"Notes", "Contoso.Notes_1234567890abc", false}, false,
         "a shortcut starts it (IDs compared without case)"},
    };
    for (const Case& c : cases) EXPECT_EQ(AppListed(c.app, linked), c.listed) << c.why;
}

TEST(AppListing, AFallbackCaptionIsThePackagesLastDottedName) {
    EXPECT_EQ(FallbackAppCaption("Microsoft.WindowsCalculator_8wekyb3d8bbwe!App"), "WindowsCalculator");
    EXPECT_EQ(FallbackAppCaption("windows.immersivecontrolpanel_cw5n1h2txyewy!x"), "immersivecontrolpanel");
    EXPECT_EQ(FallbackAppCaption("Paint_8wekyb3d8bbwe!App"), "Paint");
    EXPECT_EQ(FallbackAppCaption("NoFamily"), "NoFamily");
    EXPECT_EQ(FallbackAppCaption("Trailing._x!App"), "Trailing._x!App");  // nothing after the last dot
}

// A stored app is removed only when the folder was read, lacks it, and its family is gone.
TEST(StoredApps, RemovedOnlyWhenListedWithoutItAndItsFamilyGone) {
    struct Case {
        AppsScan scan;
        bool listed, family;
        StoredApp fate;
    } cases[] = {
        {AppsScan::Listed, true, true, StoredApp::Shown},     {AppsScan::Listed, true, false, StoredApp::Shown},
        {AppsScan::Listed, false, true, StoredApp::Shown},    {AppsScan::Listed, false, false, StoredApp::Removed},
        {AppsScan::Unreadable, false, false, StoredApp::Shown}, {AppsScan::Off, true, true, StoredApp::Hidden},
        {AppsScan::Off, false, false, StoredApp::Hidden},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FateOfStoredApp(c.scan, c.listed, c.family), c.fate)
            << static_cast<int>(c.scan) << " listed " << c.listed << " family " << c.family;
}

TEST(StoredApps, LookedForFromWindows8UnlessSwitchedOff) {
    EXPECT_FALSE(SystemHasApps(5, 1));
    EXPECT_FALSE(SystemHasApps(6, 1));
    EXPECT_TRUE(SystemHasApps(6, 2));
    EXPECT_TRUE(SystemHasApps(6, 3));
    EXPECT_TRUE(SystemHasApps(10, 0));
    EXPECT_TRUE(AppsWanted(false, 0, true));
    EXPECT_TRUE(AppsWanted(true, 1, true));
    EXPECT_FALSE(AppsWanted(true, 0, true));
    EXPECT_TRUE(AppsWanted(true, 7, true)) << "only 0 switches them off";
    EXPECT_FALSE(AppsWanted(true, 1, false)) << "nothing to show before Windows 8";
}

namespace {
// A shortcut file's bytes with no item list, link info or strings unless the flags say so.
std::string Link(uint32_t flags, const std::string& body) {
    std::string b(0x4C, '\0');
    b[0] = 0x4C;
    for (int i = 0; i < 4; ++i) b[0x14 + i] = static_cast<char>(flags >> (8 * i));
    return b + body + std::string(4, '\0');
}
}  // namespace

TEST(LinkAppId, TheIdIsFoundPastEverySectionAndAnyCutOrBadSizeGivesNone) {
    const std::string id = "Contoso.Notes_1234567890abc!App";
    // An item list of 3 bytes, link info of 8, a Unicode name of 2 characters, an ANSI argument of 3.
    std::string sections = std::string("\x03\x00", 2) + "abc" + std::string("\x08\0\0\0", 4) + "xxxx" +
                           std::string("\x02\x00", 2) + std::string("n\0m\0", 4) + std::string("\x03\x00", 2) + "arg";
    std::string plain = WithAppId(Link(0, ""), id);
    std::string full = WithAppId(Link(0x1 | 0x2 | 0x4 | 0x80, sections.substr(0, sections.size() - 5)), id);
    EXPECT_EQ(AppIdOfLink(plain), id);
    EXPECT_EQ(AppIdOfLink(full), id);
    // Each section skipped by its own flag alone.
    EXPECT_EQ(AppIdOfLink(WithAppId(Link(0x2, std::string("\x08\0\0\0", 4) + "xxxx"), id)), id) << "link info alone";
    EXPECT_EQ(AppIdOfLink(WithAppId(Link(0x1, std::string("\x03\x00", 2) + "abc"), id)), id) << "item list alone";
    // An ANSI link: the name's two characters take two bytes, the arguments three.
    std::string ansi = std::string("\x02\x00", 2) + "nm" + std::string("\x03\x00", 2) + "arg";
    EXPECT_EQ(AppIdOfLink(WithAppId(Link(0x4 | 0x20, ansi), id)), id);
    EXPECT_EQ(AppIdOfLink(Link(0, "")), "") << "no property store";
    for (size_t cut = 0; cut + 4 < plain.size(); ++cut)
        EXPECT_EQ(AppIdOfLink(plain.substr(0, cut)), "") << "cut at " << cut;
    // After the header: block size and signature, storage size, version, format ID, then the value:
    // its size, ID, a reserved byte, type, padding and character count.
    const size_t format = 0x4C + 16, value = format + 16, count = value + 13;
    std::string other = plain;
    other[format + 3] ^= 1;  // another property set
    EXPECT_EQ(AppIdOfLink(other), "");
    std::string otherId = plain;
    otherId[value + 4] = 6;  // another property of the set
    EXPECT_EQ(AppIdOfLink(otherId), "");
    std::string otherType = plain;
    otherType[value + 9] = 0x08;  // a BSTR, not a wide string
    EXPECT_EQ(AppIdOfLink(otherType), "");
    std::string outside = WithAppId(Link(0, ""), "Caf\xE9_x!App");
    EXPECT_EQ(AppIdOfLink(outside), "") << "not ASCII";
    std::string huge = plain;
    huge[count + 2] = 0x7F;  // a character count far past the value
    EXPECT_EQ(AppIdOfLink(huge), "");
}
