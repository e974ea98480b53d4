#include "catalogue/AppRules.h"

#include "platform/Paths.h"

namespace {
const std::string kPrefix = std::string(kAppsFolderPath) + "\\";
}

bool IsAppPath(const std::string& path) {
    // Asked at every comparison of names: no copies.
    if (path.size() <= kPrefix.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < kPrefix.size(); ++i)
        if (lower(path[i]) != lower(kPrefix[i])) return false;
    return true;
}

std::string AppPath(const std::string& aumid) { return kPrefix + aumid; }

std::string AumidOfAppPath(const std::string& path) { return IsAppPath(path) ? path.substr(kPrefix.size()) : ""; }

std::string PendingNameOf(const std::string& storedPath) {
    return IsAppPath(storedPath) ? storedPath : LastComponent(storedPath);
}

std::string FamilyOfAumid(const std::string& aumid) {
    size_t bang = aumid.find('!');
    return bang == std::string::npos ? "" : aumid.substr(0, bang);
}

bool AppListed(const AppFacts& app, const std::set<std::string>& linked) {
    if (app.hidden || app.name.empty() || app.family.empty()) return false;
    // Family, '!', an application ID: a second '!' or a path is some other kind of item.
    const std::string& id = app.aumid;
    size_t bang = id.find('!');
    if (bang == std::string::npos || AsciiLower(id.substr(0, bang)) != AsciiLower(app.family)) return false;
    std::string appId = id.substr(bang + 1);
    if (appId.empty() || appId.find_first_of("!\\/") != std::string::npos) return false;
    return linked.count(AsciiLower(id)) == 0;
}

std::string FallbackAppCaption(const std::string& aumid) {
    std::string package = FamilyOfAumid(aumid);
    if (package.empty()) package = aumid;
    package = package.substr(0, package.find('_'));
    size_t dot = package.find_last_of('.');
    std::string last = dot == std::string::npos ? package : package.substr(dot + 1);
    return last.empty() ? aumid : last;
}

StoredApp FateOfStoredApp(AppsScan scan, bool listed, bool familyThere) {
    switch (scan) {
        case AppsScan::Off:
            return StoredApp::Hidden;
        case AppsScan::Unreadable:
            return StoredApp::Shown;
        case AppsScan::Listed:
            break;
    }
    return listed || familyThere ? StoredApp::Shown : StoredApp::Removed;
}

bool AppsWanted(bool present, long value, bool systemHasApps) { return systemHasApps && !(present && value == 0); }

bool SystemHasApps(unsigned major, unsigned minor) { return major > 6 || (major == 6 && minor >= 2); }
