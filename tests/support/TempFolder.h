// A fresh folder under the temp folder, removed with everything in it at the end.
#pragma once
#include <windows.h>

#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

std::string ReadWholeFile(const std::string& path);
// How often part stands in text (matches may overlap).
size_t Occurrences(const std::string& text, const std::string& part);
void WriteWholeFile(const std::string& path, const std::string& content);
void RemoveTree(const std::string& path);
