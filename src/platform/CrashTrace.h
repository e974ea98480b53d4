// The trace a crash leaves: an exception that no handler took is told in the log, one line, and
// the process ends with the exception's code as its exit code.
#pragma once
void InstallCrashTrace();
