// The catalogue model's operations on the main window: records and name lists.
#include <windows.h>

#include "catalogue/Catalogue.h"
#include "catalogue/LocalizedNames.h"
#include "catalogue/SetupTime.h"
#include "catalogue/Shortcuts.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Guarded.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Log.h"

namespace {

// Days from the stamp's time to the current local time, with fractions; positive for a past stamp.
// FILETIME counts 100 ns ticks, so one day is 86,400 × 10,000,000 = 864,000,000,000 ticks.
double DaysBetweenNowAnd(const StampTime& t) {
    SYSTEMTIME now, then = {};
    GetLocalTime(&now);
    then.wYear = static_cast<WORD>(t.year);
    then.wMonth = static_cast<WORD>(t.month);
    then.wDay = static_cast<WORD>(t.day);
    then.wHour = static_cast<WORD>(t.hour);
    then.wMinute = static_cast<WORD>(t.minute);
    then.wSecond = static_cast<WORD>(t.second);
    FILETIME a, b;
    SystemTimeToFileTime(&now, &a);
    SystemTimeToFileTime(&then, &b);
    auto ticks = [](const FILETIME& f) {
        return static_cast<long long>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime);
    };
    return static_cast<double>(ticks(a) - ticks(b)) / (864000000000.0);
}

}  // namespace

// A valid stamp's age in days goes to RecencyFromDays.
int RecencyOfStamp(const std::string& stamp) {
    if (stamp == "none") return 0;
    bool valid = false;
    StampTime t = ParseSetupTimeFields(stamp, valid);
    return valid ? RecencyFromDays(DaysBetweenNowAnd(t)) : 10;  // an impossible stamp counts as now
}

namespace {

// The caption of the long name behind a short alias ("ABCDEF~1.LNK"), which the code page could
// not hold; empty for any other path.
std::wstring LongCaption(const std::string& path) {
    std::string last = LastComponent(path);
    // Only a component with a tilde can be a short alias; any other path never touches the file
    // system.
    if (last.find('~') == std::string::npos) return {};
    std::wstring wide = ToWide(path);
    // The first call gives the size including the terminating null; the second returns the length
    // without it, so a result not below size means the path grew between the calls.
    DWORD size = GetLongPathNameW(wide.c_str(), nullptr, 0);
    if (size == 0) return {};
    std::wstring full(size, L'\0');
    DWORD n = GetLongPathNameW(wide.c_str(), &full[0], size);
    if (n == 0 || n >= size) return {};
    full.resize(n);
    std::wstring name = full.substr(full.find_last_of(L'\\') + 1);
    // A long name equal to the given one means no alias was in play.
    if (lstrcmpiW(name.c_str(), ToWide(last).c_str()) == 0) return {};
    size_t dot = name.find_last_of(L'.');
    // Example: an alias resolving to "Program Helper.lnk" gives "Program Helper"; other extensions
    // stay.
    if (dot != std::wstring::npos && lstrcmpiW(name.c_str() + dot, L".lnk") == 0) name.resize(dot);
    return name;
}

}  // namespace

TCatalogue::TCatalogue(const TFolderPaths& paths) : FolderPaths(paths) {}

// AddItem's icon lookups use the desktop folder taken here.
void TCatalogue::AttachShell() { SHGetDesktopFolder(desktopFolder_.Put()); }

std::wstring TCatalogue::ShownName(const std::string& path, bool directory) {
    std::wstring name = Localized.Of(path, directory);
    // A folder of both users' roots is stored under one of them; the other may hold the name.
    if (name.empty() && directory) {
        std::string folder = AnsiLowerFileName(path.substr(0, path.find_last_of('\\')));
        const std::string* pairs[][2] = {{&FolderPaths.CommonPrograms, &FolderPaths.UserPrograms},
                                         {&FolderPaths.CommonStartMenu, &FolderPaths.UserStartMenu}};
        for (auto& pair : pairs)
            for (int i = 0; i < 2; ++i)
                if (name.empty() && !pair[i]->empty() && !pair[1 - i]->empty() && AnsiLowerFileName(*pair[i]) == folder)
                    name = Localized.Of(*pair[1 - i] + "\\" + LastComponent(path), true);
    }
    // Without a localized name the caption comes from a short alias, or is empty.
    return name.empty() ? LongCaption(path) : name;
}

void TCatalogue::ClearFolders() {
    Guarded("ClearFolders", [&] {
        folderList_.clear();
        // Each clearing advances listVersion_, so a version read before it no longer matches.
        ++listVersion_;
    });
}

void TCatalogue::SortItems() {
    Guarded("SortItems", [&] {
        programNames_.Sort();
        quickNames_.Sort();
    });
}

void TCatalogue::AddItem(const std::string& path, int kind, int number, const std::string& stamp,
                         SeenAttributes& seen) {
    Guarded("AddItem", [&] {
        // Numbers start at 1; an app path goes to AddApp before any folder handling.
        if (number < 1) throw Error("Slot number " + std::to_string(number) + " is below 1");
        if (IsAppPath(path)) return AddApp(path, kind, number, stamp);
        TFolder f;
        // A single-folder entry points at the one program inside the folder: the path gets a
        // trailing backslash and then the name SingleProgram gives.
        if (IsSingleFolderKind(kind)) {
            f.FullName = path;
            if (f.FullName.empty() || f.FullName.back() != '\\') f.FullName += '\\';
            f.FullName += SingleProgram(FolderPaths, path, "", &programLinks_);
        } else {
            f.FullName = path;
        }
        f.Caption = CaptionOfPath(path);
        f.WideCaption = ShownName(path, IsFolderKind(kind));
        f.IsFolder = IsFolderKind(kind);
        f.FolderType = static_cast<uint8_t>(kind);
        f.Recency = RecencyOfStamp(stamp);
        if (const WIN32_FILE_ATTRIBUTE_DATA* there = seen.Of(f.FullName)) {
            std::string target = f.FullName;
            // A trailing backslash is dropped except from a three-character drive root such as
            // "c:\"; the attributes found are handed on only when target is spelled as the key
            // they were found under.
            if (target.size() > 3 && target.back() == '\\') target.pop_back();
            f.IconIndex = icons_.Lookup(target, [&] { return ShellIconIndex(target, desktopFolder_.Get(), &IconFolders); },
                                       target == f.FullName ? there : nullptr);
        } else {
            f.IconIndex = 0;
            // The entries of a root that cannot be read are told once, by their root.
            if (!UnderUnknownRoot(path))
                WriteLogOrShow("FullName=" + f.FullName + ";Caption=" + f.Caption + ";Path=" + path +
                               ";FolderType=" + std::to_string(kind) + ";num=" + std::to_string(number) + ";ind" +
                               std::to_string(f.IconIndex));
        }
        f.Number = number;
        folderList_.push_back(std::move(f));
    });
}
