// The application user model ID a shortcut file carries in its property store, read from the
// file's bytes (a link object and a property store per shortcut would cost a rebuild far more);
// pure. The layout is the shell link format's: header, item list, link info, strings, then extra
// data blocks, one of which holds serialized property storage.
#pragma once
#include <string>

// Empty when the file holds none, holds one outside ASCII (no packaged app's ID is), or is cut
// or malformed anywhere on the way to it.
std::string AppIdOfLink(const std::string& bytes);
