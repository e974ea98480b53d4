#include "support/AppsStandIn.h"

#include <shlwapi.h>

#include <cstdlib>

#include "platform/Files.h"
#include "support/CatalogueSetup.h"
#include "support/Input.h"
#include "support/Program.h"
#include "support/TempFolder.h"

namespace {
const char kClassKey[] = "CLSID\\{4234D49B-0245-4DF3-B780-3893943456E1}";
const char kProgramVersionKey[] = "Software\\Wine\\AppDefaults\\Kestrola.exe";
const char kAppModelKey[] = "Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel";

// The test executable's folder is also the library's folder, because the constructor registers the
// library from here, so both sides' Beside name the same files.
std::string Beside(const char* name) { return ThisFolder() + "\\" + name; }

// A null name writes the key's default value, and the size counts the terminating null as REG_SZ
// needs. If the key cannot be opened, nothing is written and nothing is reported.
void SetText(HKEY root, const std::string& key, const char* name, const std::string& value) {
    HKEY k = nullptr;
    if (RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr) != ERROR_SUCCESS) return;
    RegSetValueExA(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(value.size() + 1));
    RegCloseKey(k);
}
}  // namespace

std::string FamiliesKey() { return std::string(kAppModelKey) + "\\Repository\\Families"; }

AppsStandIn::AppsStandIn(bool withFolder) {
    SetText(HKEY_CURRENT_USER, kProgramVersionKey, "Version", "win10");
    if (!withFolder) return;
    SetText(HKEY_CLASSES_ROOT, kClassKey, nullptr, "Applications");
    // The InprocServer32 default value is the library COM loads for the class, with the apartment
    // threading model set on the next line.
    SetText(HKEY_CLASSES_ROOT, std::string(kClassKey) + "\\InprocServer32", nullptr, Beside("KestrolaAppsFolder.dll"));
    SetText(HKEY_CLASSES_ROOT, std::string(kClassKey) + "\\InprocServer32", "ThreadingModel", "Apartment");
    HKEY k = nullptr;
    // The Families key is created empty, so it exists before any family is registered.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, FamiliesKey().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr) ==
        ERROR_SUCCESS)
        RegCloseKey(k);
    // Leaves an empty list and no record from an earlier run, so each test starts with a folder
    // holding no apps.
    List({});
    ClearRecord();
}

AppsStandIn::~AppsStandIn() {
    SHDeleteKeyA(HKEY_CURRENT_USER, kProgramVersionKey);
    SHDeleteKeyA(HKEY_CLASSES_ROOT, kClassKey);
    // Deleting the AppModel key also removes the Families key and every family registered under
    // it.
    SHDeleteKeyA(HKEY_CURRENT_USER, kAppModelKey);
    DeleteFileA(Beside("apps.txt").c_str());
    ClearRecord();
}

void AppsStandIn::List(const std::vector<StandInApp>& apps, bool failing) {
    // A leading "!fail" line makes the library's enumeration fail. Each app line ends in "|0", the
    // icon index field, so {id "a", name "A", family "f", flags "h", icon ""} becomes
    // "a|A|f|h||0".
    std::string text = failing ? "!fail\n" : "";
    for (const StandInApp& a : apps) text += a.id + "|" + a.name + "|" + a.family + "|" + a.flags + "|" + a.icon + "|0\n";
    WriteWholeFile(Beside("apps.txt"), text);
    // Families are only added here. A family left out of a later list stays registered until
    // RegisterFamily is called with false or the object is destroyed.
    for (const StandInApp& a : apps)
        if (!a.family.empty()) RegisterFamily(a.family, true);
}

void AppsStandIn::RegisterFamily(const std::string& family, bool registered) {
    std::string key = FamiliesKey() + "\\" + family;
    // Unregistering deletes the family's subkey tree, while registering only creates an empty
    // subkey.
    if (!registered) {
        SHDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
        return;
    }
    HKEY k = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr) == ERROR_SUCCESS)
        RegCloseKey(k);
}

// A missing record file reads as empty text, which gives no lines.
std::vector<std::string> AppsStandIn::Recorded() const { return SplitLines(ReadWholeFile(Beside("apps-record.txt"))); }

void AppsStandIn::ClearRecord() const { DeleteFileA(Beside("apps-record.txt").c_str()); }

// Builds an ICO file in memory with every field written little-endian: a directory with one entry,
// a 40-byte bitmap header, 32-bit pixels, then the AND mask.
void WriteSolidIcon(const std::string& path, COLORREF colour) {
    const int size = 32;
    std::string ico;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) ico += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // For size 32, pixels is 32*32*4 = 4096 bytes and mask is 32 rows of 4 bytes = 128 bytes (one
    // bit per pixel), so the image is 40 + 4096 + 128 = 4264 bytes.
    const uint32_t pixels = size * size * 4, mask = size * 4, image = 40 + pixels + mask;
    put(0, 2), put(1, 2), put(1, 2);                                 // icon directory, one image
    // The entry gives the width and height, no palette, one plane, 32 bits per pixel, the image
    // size and offset 22, which is the 6-byte directory plus the 16-byte entry.
    put(size, 1), put(size, 1), put(0, 1), put(0, 1), put(1, 2), put(32, 2), put(image, 4), put(22, 4);
    put(40, 4), put(size, 4), put(size * 2, 4), put(1, 2), put(32, 2);  // header: height counts the mask
    // Compression is 0 (none), the image size is pixels + mask, and the resolution and palette
    // counts are 0.
    put(0, 4), put(pixels + mask, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4);
    // Red goes in bits 16 to 23 and blue in the low byte, so the little-endian bytes come out as
    // blue, green, red, alpha. RGB(255,0,0) is written as 00 00 FF FF.
    uint32_t bgra = 0xFF000000u | GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
    for (int i = 0; i < size * size; ++i) put(bgra, 4);
    for (uint32_t i = 0; i < mask; ++i) put(0, 1);  // all opaque
    WriteWholeFile(path, ico);
}

// Samples every third row and column from the rectangle's top-left, so a 9x9 rectangle gives 3x3 =
// 9 samples. A sample counts when each channel is within 39 of the colour.
int PixelsNear(const RECT& r, COLORREF colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; y += 3)
        for (int x = r.left; x < r.right; x += 3) {
            COLORREF c = ScreenPixel(x, y);
            if (std::abs(GetRValue(c) - GetRValue(colour)) < 40 && std::abs(GetGValue(c) - GetGValue(colour)) < 40 &&
                std::abs(GetBValue(c) - GetBValue(colour)) < 40)
                ++n;
        }
    return n;
}
