// The file attributes one rebuild has looked at.
#pragma once
#include <windows.h>

#include <string>
#include <unordered_map>
#include <utility>

// Each path is looked at once per rebuild: the reconciliation and the entry list ask for the same
// paths, and under Wine each look searches directories. The rebuild owns it, so nothing seen
// outlives the rebuild that saw it.
class SeenAttributes {
public:
    // The path's attributes, null when it is not there.
    const WIN32_FILE_ATTRIBUTE_DATA* Of(const std::string& path) {
        auto found = seen_.find(path);
        if (found == seen_.end()) {
            WIN32_FILE_ATTRIBUTE_DATA a = {};
            bool there = GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a) != 0;
            found = seen_.emplace(path, std::make_pair(there, a)).first;
        }
        return found->second.first ? &found->second.second : nullptr;
    }

    // The path's attributes when this rebuild has them already; null otherwise, with no look.
    const WIN32_FILE_ATTRIBUTE_DATA* IfKnown(const std::string& path) const {
        auto found = seen_.find(path);
        return found != seen_.end() && found->second.first ? &found->second.second : nullptr;
    }

    // What a folder listing just told of the path: the same fields, with no look of its own.
    void Listed(const std::string& path, const WIN32_FIND_DATAA& found) {
        WIN32_FILE_ATTRIBUTE_DATA a = {found.dwFileAttributes, found.ftCreationTime, found.ftLastAccessTime,
                                       found.ftLastWriteTime, found.nFileSizeHigh, found.nFileSizeLow};
        seen_[path] = std::make_pair(true, a);
    }

private:
    std::unordered_map<std::string, std::pair<bool, WIN32_FILE_ATTRIBUTE_DATA>> seen_;
};
