// The rectangle a key chord asks for the panel with, for the hook library and the program's own
// hook alike.
#pragma once
#include <windows.h>

#include "shell/HookRules.h"

// The pointer's monitor, less the taskbar; the whole primary screen where none is known.
inline RECT PointerChordRect() {
    POINT p{};
    GetCursorPos(&p);
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST), &info)) {
        SetRect(&info.rcMonitor, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        info.rcWork = info.rcMonitor;
    }
    const RECT &m = info.rcMonitor, &w = info.rcWork;
    ScreenRect r = ChordShowRect(p.x, p.y, {m.left, m.top, m.right, m.bottom}, {w.left, w.top, w.right, w.bottom});
    return {r.left, r.top, r.right, r.bottom};
}
