// Makes real .lnk files through the shell's link object.
#pragma once
#include <string>

// Creates the shortcut (and, when createTarget, an empty target file first), with the icon of
// iconFile when given. False on failure.
bool MakeShortcut(const std::string& linkPath, const std::string& target, const std::string& arguments = "",
                  const std::string& workingFolder = "", bool createTarget = true, const std::string& iconFile = "",
                  int iconIndex = 0);

// The shortcut file's bytes with a property store block carrying the app user model ID, as the
// shell writes one, put before the bytes' closing terminal block (which they must end with).
std::string WithAppId(const std::string& linkBytes, const std::string& aumid);
