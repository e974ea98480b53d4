/*
 * Each TempFolder makes a uniquely named folder under the temp folder and deletes its whole tree
 * on destruction. The free functions read, write, count in and remove files for the tests.
 */
#include "support/TempFolder.h"

#include <fstream>
#include <sstream>

TempFolder::TempFolder() {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    // The counter is shared by every TempFolder in the process. Together with the process ID it
    // yields names such as "...-1234-1", and the loop takes the next number until CreateDirectoryA
    // succeeds.
    static unsigned counter = 0;
    for (;;) {
        path_ = std::string(base) + "kestrola-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(++counter);
        if (CreateDirectoryA(path_.c_str(), nullptr)) break;
    }
}

TempFolder::~TempFolder() { RemoveTree(path_); }

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    // A missing file gives an empty string.
    s << in.rdbuf();
    return s.str();
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    // Searching again from at + 1 counts overlapping matches: "aa" in "aaa" gives 2.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

void WriteWholeFile(const std::string& path, const std::string& content) {
    // trunc replaces earlier content, and binary mode writes "\r\n" unchanged.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

void RemoveTree(const std::string& path) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((path + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string name = fd.cFileName;
            if (name == "." || name == "..") continue;
            std::string full = path + "\\" + name;
            // Read-only attributes are cleared first, since DeleteFileA and RemoveDirectoryA
            // refuse read-only entries. Subfolders are emptied recursively, and the folder itself
            // is removed last, with failures ignored.
            SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full);
            else
                DeleteFileA(full.c_str());
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryA(path.c_str());
}
