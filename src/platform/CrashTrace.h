// The trace a crash leaves: an exception that no handler took is told in the log, one line, and
// the process ends with the exception's code as its exit code.
#pragma once
#include <cstdint>
#include <string>

// "UnhandledException" with the exception's code and the address it was raised at; pure.
std::string CrashLine(unsigned long code, std::uintptr_t address);

void InstallCrashTrace();
