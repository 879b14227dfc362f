#pragma once
// What the benchmarks share about the process they run in: its memory, read from the kernel, and a
// copy of the fresh installation to start from.

#include <QString>

namespace bench {

// A size line of /proc/self/status, in kB ("VmRSS:", "VmHWM:"); 0 when it cannot be read.
long StatusKb(const char* field);

// Lets the peak (VmHWM) start again from what the process holds now.
void ResetPeak();

// Copies a folder tree, files private to the user as the program keeps them.
bool CopyTree(const QString& from, const QString& to);

}  // namespace bench
