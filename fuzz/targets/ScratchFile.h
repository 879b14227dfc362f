#pragma once
// The readers under test read files: one scratch file per process, rewritten for every input.

#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// Writes the input into the process's scratch file (in memory where the system offers it) with the
// given name ending, and returns its path.
QString WriteScratchFile(const uint8_t* data, size_t size, const QString& suffix);

}  // namespace fuzz
