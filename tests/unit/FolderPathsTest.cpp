#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <vector>

#include "catalogue/FolderPaths.h"

namespace {

struct FakeShell {
    std::map<int, std::string> answers;
    std::map<int, std::string> named;  // what the settings name, there or not
    std::vector<int> asked;
    TFolderPaths Resolve() {
        return ResolveFolderPaths(
            [this](int id) {
                asked.push_back(id);
                auto it = answers.find(id);
                return it == answers.end() ? std::string() : it->second;
            },
            [](const std::string& s) {
                std::string out;
                for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                return out;
            },
            [this](int id) {
                auto it = named.find(id);
                return it == named.end() ? std::string() : it->second;
            });
    }
};

}  // namespace

TEST(FolderPaths, AsksInOrderAndLowersEveryPath) {
    FakeShell shell;
    shell.answers = {{23, "C:\\All\\Programs"}, {2, "C:\\Me\\Programs"},   {26, "C:\\Me\\AppData"},
                     {11, "C:\\Me\\Start Menu"}, {22, "C:\\All\\Start Menu"}, {7, "C:\\Me\\Startup"},
                     {24, "C:\\All\\Startup"}};
    TFolderPaths p = shell.Resolve();
    EXPECT_EQ(shell.asked, (std::vector<int>{23, 2, 26, 11, 22, 7, 24}));
    EXPECT_EQ(p.CommonPrograms, "c:\\all\\programs");
    EXPECT_EQ(p.UserPrograms, "c:\\me\\programs");
    EXPECT_EQ(p.AppData, "c:\\me\\appdata");
    EXPECT_EQ(p.UserStartMenu, "c:\\me\\start menu");
    EXPECT_EQ(p.CommonStartMenu, "c:\\all\\start menu");
    EXPECT_EQ(p.UserStartup, "c:\\me\\startup");
    EXPECT_EQ(p.CommonStartup, "c:\\all\\startup");
}

// A missing folder of all users' is the user's own; a missing one of the user's stays empty.
TEST(FolderPaths, OnlyAllUsersFoldersFallBackToTheUsersOwn) {
    FakeShell mine;
    mine.answers = {{2, "C:\\Me\\Programs"}, {26, "C:\\Me\\AppData"}, {11, "C:\\Me\\Start Menu"}, {7, "C:\\Me\\Startup"}};
    TFolderPaths p = mine.Resolve();
    EXPECT_EQ(p.CommonPrograms, "c:\\me\\programs");
    EXPECT_EQ(p.CommonStartMenu, "c:\\me\\start menu");
    EXPECT_EQ(p.CommonStartup, "c:\\me\\startup");
    FakeShell all;
    all.answers = {{23, "C:\\All\\Programs"}, {22, "C:\\All\\Start Menu"}, {24, "C:\\All\\Startup"}};
    p = all.Resolve();
    EXPECT_EQ(p.UserPrograms, "");
    EXPECT_EQ(p.AppData, "");
    EXPECT_EQ(p.UserStartMenu, "");
    EXPECT_EQ(p.UserStartup, "");
    EXPECT_EQ(p.CommonPrograms, "c:\\all\\programs") << "an existing path is not replaced";
    EXPECT_EQ(p.CommonStartMenu, "c:\\all\\start menu");
}

// A Programs or Start Menu folder the settings name but the lookup does not give is absent, not
// gone; the fall-backs a profile without such a folder gets stay as they are. Other folders, and
// a folder the lookup gives, are never absent.
TEST(FolderPaths, ANamedRootTheLookupDoesNotGiveIsAbsentAndTheFallBacksStay) {
    FakeShell shell;
    shell.answers = {{23, "C:\\All\\Programs"}, {26, "C:\\Me\\AppData"}, {11, "C:\\Me\\Start Menu"}};
    shell.named = {{23, "C:\\All\\Programs"}, {2, "\\\\Server\\Me\\Programs"}, {26, "C:\\Me\\AppData"},
                   {11, "C:\\Me\\Start Menu"}, {22, "C:\\All\\Start Menu"}, {7, "C:\\Me\\Startup"},
                   {24, "C:\\All\\Startup"}};
    TFolderPaths p = shell.Resolve();
    EXPECT_EQ(p.AbsentRoots, (std::vector<std::string>{"\\\\server\\me\\programs", "c:\\all\\start menu"}));
    EXPECT_EQ(p.UserPrograms, "");
    EXPECT_EQ(p.CommonStartMenu, "c:\\me\\start menu") << "the all-users fall-back as without such a folder";
    EXPECT_EQ(p.UserStartup, "") << "a Startup folder is no root";
    FakeShell none;
    none.answers = shell.answers;
    EXPECT_TRUE(none.Resolve().AbsentRoots.empty()) << "a folder no setting names is simply not there";
}
