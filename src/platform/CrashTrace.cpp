#include "platform/CrashTrace.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/Log.h"

namespace {

// "UnhandledException" with the exception's code and the address it was raised at.
std::string CrashLine(unsigned long code, std::uintptr_t address) {
    char text[80];
    std::snprintf(text, sizeof text, "UnhandledException code %08lX at %0*llX", code, static_cast<int>(2 * sizeof address),
                  static_cast<unsigned long long>(address));
    return text;
}

LONG WINAPI TraceCrash(EXCEPTION_POINTERS* info) {
    // One line, from the first thread that gets here; the process is ending, so a failure of the
    // log is not shown.
    static LONG entered = 0;
    if (InterlockedExchange(&entered, 1) == 0 && info && info->ExceptionRecord) {
        try {
            WriteLog(CrashLine(info->ExceptionRecord->ExceptionCode,
                               reinterpret_cast<std::uintptr_t>(info->ExceptionRecord->ExceptionAddress)));
        } catch (...) {
        }
    }
    // Ended at once, with the exception's code: a resident program has no one to show a report to,
    // and a debugger started for it would hold on to whatever started the program.
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void InstallCrashTrace() { SetUnhandledExceptionFilter(TraceCrash); }
