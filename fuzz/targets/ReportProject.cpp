// The report project reader on any text: it gives a project or an error naming a line of the file,
// and a project it accepts is written back in a canonical form that reads back to the same project.

#include "FuzzTargets.h"
#include "output/report/ProjectFile.h"

namespace fuzz {

int ReportProjectFile(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the kind a file without a "kind" line takes from its extension.
    const report::ProjectKind fallback = data[0] % 2 ? report::ProjectKind::Label : report::ProjectKind::List;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const report::ProjectReadResult read = report::ParseProject(text, QStringLiteral("fuzz.lbl"), fallback);
    if (!read.ok()) {
        FUZZ_CHECK(!read.error.message.isEmpty());
        FUZZ_CHECK(read.error.line >= 0 && read.error.line <= text.count(QLatin1Char('\n')) + 1);
        return 0;
    }
    // Canonical: writing, reading and writing again gives the same text.
    const QString canonical = report::ProjectText(*read.project);
    const report::ProjectReadResult again =
        report::ParseProject(canonical, QStringLiteral("again.lbl"), fallback);
    if (!again.ok()) std::fprintf(stderr, "%s\n", qPrintable(again.error.text()));
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(report::ProjectText(*again.project) == canonical);
    return 0;
}

}  // namespace fuzz
