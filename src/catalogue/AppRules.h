// Packaged apps as entries of the catalogue: how one is stored, which are listed, and what is kept
// while the shell cannot tell; pure.
#pragma once
#include <set>
#include <string>
#include <vector>

// An app is stored as the path the shell itself parses to it: the Applications folder and the
// app's user model ID. No file name can hold the colon, so no scanned name is taken for an app.
constexpr const char* kAppsFolderPath = "shell:AppsFolder";
bool IsAppPath(const std::string& path);
std::string AppPath(const std::string& aumid);
// The ID of an app path; empty for any other path.
std::string AumidOfAppPath(const std::string& path);
// The name the reconciliation looks for: the whole path for an app, else its last component.
std::string PendingNameOf(const std::string& storedPath);

// What the Applications folder tells of one of its items.
struct AppFacts {
    std::string aumid;    // its parsing name in the folder
    std::wstring name;    // the name it shows
    std::string family;   // its package family name; empty for a program known by a shortcut
    bool hidden = false;  // hidden or not to be enumerated
};

// Whether the item is an app of its own on the panel: a packaged app's primary entry (its ID is
// the family, '!' and an application ID, with no tile ID after it), not hidden, with a name, and
// not already there through a shortcut. linked: the lower-cased IDs the Start Menu's shortcuts carry.
bool AppListed(const AppFacts& app, const std::set<std::string>& linked);

// The family of an app ID ("Family_publisherid!App" gives "Family_publisherid"); empty when none.
std::string FamilyOfAumid(const std::string& aumid);
// A caption while the shell cannot name the app: the last dotted part of its package name
// ("Microsoft.WindowsCalculator_8wekyb3d8bbwe!App" gives "WindowsCalculator").
std::string FallbackAppCaption(const std::string& aumid);

// How this rebuild knows the apps.
enum class AppsScan {
    Off,         // not wanted, or a system without packaged apps: stored apps are kept, not shown
    Unreadable,  // the folder could not be enumerated: stored apps are kept and shown
    Listed,      // enumerated: stored apps are reconciled
};
// What becomes of a stored app: kept in its slot and shown, kept and not shown, or removed (its
// slot freed). listed: this rebuild found it; familyThere: its package family is still registered
// for the user (an app being updated leaves the list for a while, not the family).
enum class StoredApp { Shown, Hidden, Removed };
StoredApp FateOfStoredApp(AppsScan scan, bool listed, bool familyThere);

// Whether the apps are looked for: on a system that has them, unless the "ShowApps" setting is
// there and 0.
bool AppsWanted(bool present, long value, bool systemHasApps);
// Packaged apps came with Windows 8 (6.2).
bool SystemHasApps(unsigned major, unsigned minor);
