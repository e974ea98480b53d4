/*
 * Helpers that build a private Start Menu tree, point a panel model at it, and find where entries
 * land. SlotKeyOf and CatalogueSlot read a path's slot key from catalogue text. EntryAtSlot and
 * PanelSlotCentre turn a slot into cell positions through the panel's geometry functions.
 * AttachCatalogue takes the paths that MakeStartMenuTree returns.
 */
#include "support/CatalogueSetup.h"

#include <cstdlib>

#include "panel/Geometry.h"
#include "panel/PanelLayout.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "support/Input.h"
#include "support/Program.h"
#include "support/TempFolder.h"

std::string SlotKeyOf(const std::string& catalogueText, const std::string& path) {
    // Both sides are lowered as file names, so case does not matter. The entry must end in
    // "=path\r\n", so a last line with no line end is not found. For "[x]\r\n3=c:\\a.lnk\r\n" and
    // "C:\\A.lnk", the result is "3", and any letters in a returned key are lowered too.
    std::string text = AnsiLowerFileName(catalogueText);
    size_t at = text.find("=" + AnsiLowerFileName(path) + "\r\n");
    if (at == std::string::npos) return "";
    // The key runs from just after the previous '\n', or from the start of the text, up to the
    // '='.
    size_t start = text.rfind('\n', at);
    start = start == std::string::npos ? 0 : start + 1;
    return text.substr(start, at - start);
}

TFolderPaths MakeStartMenuTree(const std::string& base) {
    TFolderPaths p;
    p.CommonStartMenu = base + "\\all\\start menu";
    p.CommonPrograms = p.CommonStartMenu + "\\programs";
    p.CommonStartup = p.CommonPrograms + "\\startup";
    p.UserStartMenu = base + "\\user\\start menu";
    p.UserPrograms = p.UserStartMenu + "\\programs";
    p.UserStartup = p.UserPrograms + "\\startup";
    p.AppData = base + "\\appdata";
    // Only the deepest folders are named, and their parents come with them, so seven folders exist
    // afterwards.
    for (const std::string* d : {&p.CommonStartup, &p.UserStartup, &p.AppData}) ForceDirectories(*d);
    return p;
}

void AttachCatalogue(TPanelModel& model, const TFolderPaths& paths) {
    model.FolderPaths = paths;
    model.DataFolder = paths.AppData;
    // The folder paths and data folder are set before OpenFiles and the later steps, which run
    // with them.
    model.OpenFiles();
    model.Catalogue.AttachShell();
    model.Layout.SetIconParams();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        // Either '\r' or '\n' ends a line, so "\r\n" leaves an empty piece that is dropped.
        // "a\r\n\r\nb" gives {"a", "b"}.
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos) end = text.size();
        if (end > at) lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

TFolder EntryAtSlot(const PanelGeometry& g, int slot, const std::string& caption, bool isFolder) {
    TFolder f;
    f.Caption = caption;
    Point p = MainCellOrigin(g, slot);
    f.CellX = p.x;
    f.CellY = p.y;
    f.TextRect = CaptionRect(g, p);
    f.IsFolder = isFolder;
    return f;
}

POINT PanelSlotCentre(HWND window, int slot) {
    PanelGeometry g;
    g.CellWidth = GetSystemMetrics(SM_CXICONSPACING);
    g.CellHeight = GetSystemMetrics(SM_CYICONSPACING);
    // The quick area's height is the layout file's row count times the cell height, 0 when the
    // value is missing. For example, 2 rows at 75-pixel spacing give 150.
    g.QuickAreaHeight = static_cast<int>(GetPrivateProfileIntA(
                            "Resolution", "quickeHeight", 0, (AppDataFolder() + "\\Kestrola\\Main.ini").c_str())) *
                        g.CellHeight;
    g.GridTop = ComputeGridTop(g);
    Point cell = MainCellOrigin(g, slot);
    RECT r = ScreenRect(window);
    // The cell origin is relative to the window, so the window's screen left and top plus half a
    // cell give the cell's centre on screen.
    return {r.left + cell.x + g.CellWidth / 2, r.top + cell.y + g.CellHeight / 2};
}

int CatalogueSlot(const std::string& path) {
    // atoi of an empty or non-numeric key is 0, so an unlisted path reports slot 0.
    return std::atoi(SlotKeyOf(ReadWholeFile(AppDataFolder() + "\\Kestrola\\tab1.ini"), path).c_str());
}
