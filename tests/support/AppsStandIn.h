// The stand-in Applications folder in the test prefix: its class registered for the running
// build, its apps written to its list, the package families registered as Windows registers them,
// and what it recorded. All of it goes again when the object does.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct StandInApp {
    std::string id, name, family, flags, icon;
};

class AppsStandIn {
public:
    // The program is told it runs on Windows 10 (Wine's prefixes say 7); without the folder, it
    // meets Wine's own shell there.
    explicit AppsStandIn(bool withFolder = true);
    ~AppsStandIn();
    AppsStandIn(const AppsStandIn&) = delete;
    AppsStandIn& operator=(const AppsStandIn&) = delete;

    // The folder lists these (a family of each is registered unless unregistered is set).
    void List(const std::vector<StandInApp>& apps, bool failing = false);
    void RegisterFamily(const std::string& family, bool registered);
    // "menu ID", "start ID", … one line each, since the last Clear.
    std::vector<std::string> Recorded() const;
    void ClearRecord() const;

private:
    std::vector<std::string> families_;
};

// The registry key of the user's package families, as the program watches it.
std::string FamiliesKey();
// A 32 x 32 icon file of one colour.
void WriteSolidIcon(const std::string& path, COLORREF colour);
// How many pixels of the window's rectangle r (client-relative to nothing: screen) are near the
// colour, looked at every third pixel.
int PixelsNear(const RECT& screen, COLORREF colour);
