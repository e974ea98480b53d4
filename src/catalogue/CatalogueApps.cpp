// The packaged apps in the catalogue: gathered beside the folder scan into the programs' names,
// sorted by the names they show, and made entries like a shortcut directly in a Programs folder.
#include <windows.h>

#include "catalogue/AppRules.h"
#include "catalogue/Catalogue.h"
#include "catalogue/PackagedApps.h"
#include "platform/Error.h"
#include "platform/Guarded.h"
#include "platform/Paths.h"
#include "platform/Text.h"

int TCatalogue::CompareEntryNames(const std::string& a, const std::string& b) const {
    bool appA = IsAppPath(a), appB = IsAppPath(b);
    if (!appA && !appB) return CompareNamesInLocale(a, b);
    auto sortName = [&](const std::string& name, bool app) {
        if (!app) return name;
        auto found = listedApps_.find(name);
        return found != listedApps_.end() ? found->second.sortName : FallbackAppCaption(AumidOfAppPath(name));
    };
    int c = CompareNamesInLocale(sortName(a, appA), sortName(b, appB));
    // An app and a shortcut of the same name are two entries.
    return c != 0 ? c : CompareNamesInLocale(a, b);
}

void TCatalogue::GatherApps(SeenAttributes& seen) {
    listedApps_.clear();
    appsScan_ = AppsScan::Off;
    long value = 0;
    bool present = appsSetting_ && appsSetting_(value);
    if (!AppsWanted(present, value, SystemHasPackagedApps())) return;
    appsScan_ = AppsScan::Unreadable;
    std::vector<AppFacts> found;
    if (!EnumerateApps(desktopFolder_.Get(), found)) return;
    appsScan_ = AppsScan::Listed;
    if (found.empty()) return;
    // The shortcuts that are entries themselves: an app one of them starts is there already.
    std::vector<std::pair<std::string, const WIN32_FILE_ATTRIBUTE_DATA*>> links;
    auto addLinks = [&](const TNameList& names, const std::string& common, const std::string& user) {
        for (const std::string& name : names.Names()) {
            if (!IsShortcutPath(name)) continue;
            for (const std::string* root : {&common, &user}) {
                if (root->empty()) continue;
                std::string path = *root + "\\" + name;
                // Listed by this scan, or not there: no look of its own.
                if (const WIN32_FILE_ATTRIBUTE_DATA* a = seen.IfKnown(path)) links.emplace_back(path, a);
            }
        }
    };
    addLinks(programNames_, FolderPaths.CommonPrograms, FolderPaths.UserPrograms);
    addLinks(quickNames_, FolderPaths.CommonStartMenu, FolderPaths.UserStartMenu);
    std::set<std::string> linked = linkAppIds_.Of(links);
    for (const AppFacts& app : found) {
        if (!AppListed(app, linked)) continue;
        std::string path = AppPath(app.aumid);
        listedApps_[path] = {app.name, ToAnsi(app.name)};
        programNames_.Add(path);
    }
}

void TCatalogue::AddApp(const std::string& path, int kind, int number, const std::string& stamp) {
    auto listed = listedApps_.find(path);
    // Gone ones were removed by the reconciliation: what is stored and not listed is kept.
    if (FateOfStoredApp(appsScan_, listed != listedApps_.end(), true) == StoredApp::Hidden) return;
    std::string aumid = AumidOfAppPath(path);
    TFolder f;
    f.FullName = path;
    f.WideCaption = listed != listedApps_.end() ? listed->second.name : ToWide(FallbackAppCaption(aumid));
    f.Caption = ToAnsi(f.WideCaption);
    f.FolderType = static_cast<uint8_t>(kind);
    f.Recency = RecencyOfStamp(stamp);
    f.Number = number;
    // The shell's icon of the item is kept until the image list is made anew, as a file's is.
    WIN32_FILE_ATTRIBUTE_DATA unchanging = {};
    unchanging.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
    try {
        f.IconIndex = icons_.Lookup(path, [&] { return AppIconIndex(aumid, desktopFolder_.Get()); }, &unchanging);
    } catch (const Error&) {
        f.IconIndex = 0;  // an app being updated has none for a while
    }
    folderList_.push_back(std::move(f));
}
