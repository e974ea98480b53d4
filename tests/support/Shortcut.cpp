/*
 * Builds test shortcuts in two ways. MakeShortcut saves a .lnk through the shell's IShellLinkA and
 * IPersistFile, so COM must be initialised on the calling thread. WithAppId splices a serialized
 * property store carrying an app user model ID into existing link bytes, just before their final
 * four bytes.
 */
#include "support/Shortcut.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdint>

#include "platform/ComPtr.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "support/TempFolder.h"

bool MakeShortcut(const std::string& linkPath, const std::string& target, const std::string& arguments,
                  const std::string& workingFolder, bool createTarget, const std::string& iconFile, int iconIndex) {
    if (createTarget && !FileExists(target)) {
        // The target's folder and an empty target file are made first, so the link points at a
        // file that exists.
        ForceDirectories(target.substr(0, target.find_last_of('\\')));
        WriteWholeFile(target, "");
    }
    ComPtr<IShellLinkA> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.PutVoid())))
        return false;
    link->SetPath(target.c_str());
    link->SetArguments(arguments.c_str());
    if (!workingFolder.empty()) link->SetWorkingDirectory(workingFolder.c_str());
    if (!iconFile.empty()) link->SetIconLocation(iconFile.c_str(), iconIndex);
    ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.PutVoid()))) return false;
    // The link's own folder is created before saving, so links in new subfolders can be saved.
    ForceDirectories(linkPath.substr(0, linkPath.find_last_of('\\')));
    // IPersistFile::Save takes a wide path, and TRUE makes the saved file the link's current file.
    return SUCCEEDED(file->Save(ToWide(linkPath).c_str(), TRUE));
}

std::string WithAppId(const std::string& linkBytes, const std::string& aumid) {
    auto put = [](std::string& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::string value;
    put(value, 5, 4);     // System.AppUserModel.ID
    put(value, 0, 1);
    put(value, 0x1F, 2);  // VT_LPWSTR
    put(value, 0, 2);
    // The character count includes the terminating null. Each byte is zero-extended to two bytes,
    // so "A.b" gives count 4 and 8 bytes.
    put(value, static_cast<uint32_t>(aumid.size() + 1), 4);
    for (char c : aumid + '\0') put(value, static_cast<unsigned char>(c), 2);
    while ((value.size() + 4) % 4) value += '\0';
    std::string storage;
    put(storage, 0x53505331, 4);
    const unsigned char format[16] = {0x55, 0x28, 0x4C, 0x9F, 0x79, 0x9F, 0x39, 0x4B,
                                      0xA8, 0xD0, 0xE1, 0xD4, 0x2D, 0xE1, 0xD5, 0xF3};
    storage.append(reinterpret_cast<const char*>(format), 16);
    // The value's size counts its own 4-byte size field.
    put(storage, static_cast<uint32_t>(value.size() + 4), 4);
    storage += value;
    put(storage, 0, 4);  // no more values
    std::string block;
    // The block's size covers its size and signature fields (8), the storage size field (4), the
    // storage itself, and the 4-byte end of storages.
    put(block, static_cast<uint32_t>(8 + 4 + storage.size() + 4), 4);
    put(block, 0xA0000009, 4);
    put(block, static_cast<uint32_t>(4 + storage.size()), 4);
    block += storage;
    put(block, 0, 4);  // no more storages
    // The link's last four bytes are its terminal block, so the new block goes just before them.
    std::string bytes = linkBytes.substr(0, linkBytes.size() - 4);
    return bytes + block + linkBytes.substr(linkBytes.size() - 4);
}
