// The store's statement translation on any text: quoted text passes unchanged, and a statement without
// brackets or date literals is not touched. The like patterns of such statements compile and match
// any text.

#include <QString>
#include <QStringList>
#include <string_view>

#include "FuzzTargets.h"
#include "store/LikePattern.h"
#include "store/SqlText.h"

namespace fuzz {
namespace {

// The quoted pieces of a statement, in order (a quote left open runs to the end). As for the engine, a
// quote inside a bracketed name is part of the name.
QStringList quotedPieces(const QString& s) {
    QStringList out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'[') {
            const qsizetype close = s.indexOf(u']', i + 1);
            if (close < 0) break;
            i = close;
            continue;
        }
        if (s[i] != u'\'' && s[i] != u'"') continue;
        const qsizetype close = s.indexOf(s[i], i + 1);
        const qsizetype stop = close < 0 ? s.size() : close + 1;
        out << s.mid(i, stop - i);
        i = stop - 1;
    }
    return out;
}

}  // namespace

int StatementText(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const QString statement = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    const QString engine = store::TranslateStatement(statement);
    // Every quoted piece passes unchanged and in order; date literals add pieces of their own.
    const QStringList before = quotedPieces(statement);
    const QStringList after = quotedPieces(engine);
    qsizetype found = 0;
    for (const QString& piece : after)
        if (found < before.size() && piece == before[found]) ++found;
    FUZZ_CHECK(found == before.size());
    if (!statement.contains(u'[') && !statement.contains(u'#')) FUZZ_CHECK(engine == statement);

    // The first half as a pattern, the rest as a text.
    const store::LikePattern pattern(bytes.substr(0, size / 2));
    pattern.matches(bytes.substr(size / 2));
    return 0;
}

}  // namespace fuzz
