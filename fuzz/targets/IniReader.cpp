// The INI reader on any file, and a value written into it read back as written.

#include <QStringList>

#include "FuzzTargets.h"
#include "ScratchFile.h"
#include "frame/Ini.h"

namespace fuzz {
namespace {

// A plain name made of letters and digits taken from the input, so that it needs no quoting.
QString plainName(const uint8_t* data, size_t size, size_t from, size_t length) {
    QString out;
    for (size_t i = from; i < size && i < from + length; ++i) {
        const char c = char('a' + data[i] % 26);
        out += QChar(c);
    }
    return out.isEmpty() ? QStringLiteral("k") : out;
}

}  // namespace

int IniReader(const uint8_t* data, size_t size) {
    const QString path = WriteScratchFile(data, size, QStringLiteral(".ini"));
    // Sections and keys that the file itself names are the ones most worth asking for.
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = text.split('\n');
    QString section = QStringLiteral("CONFIG");
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (t.startsWith('[') && t.endsWith(']')) {
            section = t.mid(1, t.size() - 2);
        } else if (t.contains('=')) {
            const QString value = frame::GetINI(section, t.section('=', 0, 0), QStringLiteral("?"), path);
            FUZZ_CHECK(value.size() <= frame::kIniValueMax);
        }
    }
    frame::ReadINISection(section, path);
    frame::GetINIInt(section, QStringLiteral("n"), 7, path);

    // Whatever the file held, a plain value written under a plain section and key is read back unchanged.
    const QString plainSection = plainName(data, size, 0, 4).toUpper();
    const QString key = plainName(data, size, 4, 6);
    const QString value = plainName(data, size, 10, 40);
    frame::sbSetINI(plainSection, key, value, path);
    FUZZ_CHECK(frame::GetINI(plainSection, key, QStringLiteral("<missing>"), path) == value);
    return 0;
}

}  // namespace fuzz
