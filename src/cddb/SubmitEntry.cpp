/*
 * Supplies everything the submission window needs without a window itself: its category and genre
 * lists, the placeholder rows for unnamed tracks, wrap-around track navigation, the check before
 * sending and the xmcd text to send. The placeholder functions share one pattern read from the
 * language file through PlaceholderPattern. CheckSubmission uses PlaceholderMark to reject rows
 * still holding a placeholder. BuildEntryText takes the form and the TOC text and builds the entry
 * from TocParts and LeadingNumber in TocMath.
 */
#include "SubmitEntry.h"

#include "TocMath.h"
#include "frame/Language.h"

namespace cddb {

const QStringList& SubmitCategories() {
    // The list is built once on first use and returned by reference, so callers may keep the
    // reference.
    static const QStringList categories = {"rock", "jazz",   "blues",  "country", "classical", "soundtrack",
                                           "folk", "newage", "reggae", "misc",    "data"};
    return categories;
}

const QStringList& SubmitGenres() {
    static const QStringList genres = {"Alternative",
                                       "Blues",
                                       "Books & Spoken",
                                       "Children's Music",
                                       "Classical",
                                       "Country",
                                       "Dance",
                                       "Data",
                                       "Disco",
                                       "Easy Listening",
                                       "Electronic",
                                       "Folk",
                                       "Gospel & Religious",
                                       "Hip Hop",
                                       "Holiday",
                                       "Industrial",
                                       "Jazz",
                                       "Latin",
                                       "Metal",
                                       "New Age",
                                       "Pop",
                                       "R & B",
                                       "Rap",
                                       "Reggae",
                                       "Rock",
                                       "Soundtrack",
                                       "UnClassifiable"};
    return genres;
}

static QString TwoDigits(int n) {
    // Numbers below 10 get a leading zero: 7 gives "07", while 123 stays "123".
    return QString::number(n).rightJustified(2, '0');
}

// The placeholder in the language file's words; "%1" stands for the track's number.
static QString PlaceholderPattern() {
    const QString pattern =
        frame::LangText(QStringLiteral("SUBMITINFO"), QStringLiteral("msgBranoSenzaTitolo"),
                        QStringLiteral("Untitled Track %1"));
    // Without its number, or with nothing beside the number, a placeholder could not be told apart
    // from a title.
    return pattern.contains(QLatin1String("%1")) &&
                   !QString(pattern).remove(QLatin1String("%1")).trimmed().isEmpty()
               ? pattern
               : QStringLiteral("Untitled Track %1");
}

QString PlaceholderTrack(int number, bool german) {
    // German uses a fixed text. Other languages fill the pattern's "%1" with the two-digit number,
    // so track 3 becomes "Untitled Track 03".
    return german ? QStringLiteral("Lied ") + TwoDigits(number) + QStringLiteral(": Ohne Namen")
                  : PlaceholderPattern().arg(TwoDigits(number));
}

QString PlaceholderMark(bool german) {
    // The German mark is the fixed tail that every German placeholder carries.
    if (german) return QStringLiteral(": Ohne Namen");
    // The longer side of the number: the words that make every placeholder.
    const QString pattern = PlaceholderPattern();
    // The pattern always holds "%1" here, because PlaceholderPattern falls back otherwise. That
    // makes at a valid index.
    const qsizetype at = pattern.indexOf(QLatin1String("%1"));
    const QString before = pattern.left(at).trimmed();
    const QString after = pattern.mid(at + 2).trimmed();
    // For "Untitled Track %1" the text before the number is "Untitled Track" and the text after it
    // is empty, so the mark is "Untitled Track". A tie goes to the text before the number.
    return before.size() >= after.size() ? before : after;
}

QStringList PlaceholderTracks(int n, bool german) {
    QStringList rows;
    // Zero or a negative n gives an empty list.
    for (int i = 1; i <= n; ++i) rows << PlaceholderTrack(i, german);
    return rows;
}

// Navigation wraps at both ends: with 5 tracks, next of 5 is 1 and previous of 1 is 5.
int NextTrack(int current, int n) {
    return current >= n ? 1 : current + 1;
}
int PreviousTrack(int current, int n) {
    return current <= 1 ? n : current - 1;
}

QString ViaText(const QString& appName, const QString& appVersion) {
    // trimmed() returns a copy, so replace works on that copy and leaves the caller's text as it
    // is. "Cd Tool" and "2.1 beta" give "Cd_Tool 2.1_beta".
    const auto word = [](const QString& s) { return s.trimmed().replace(' ', '_'); };
    return word(appName) + ' ' + word(appVersion);
}

QString BlankTracksQuestion(bool german) {
    return german
               ? QStringLiteral("Es gibt Lieder ohne Namen! Klicken Sie auf OK, um trotzdem zu übertragen!")
               : QStringLiteral("Blank tracks are entered, Ok to Submit?");
}

QString BlankTracksTitle(bool german) {
    return german ? QStringLiteral("Bestätigen") : QStringLiteral("Confirm");
}

QString EnterTrackInfoText(bool german) {
    return german ? QStringLiteral("Geben Sie die Liedtitel ein und übertragen Sie erneut ...")
                  : QStringLiteral("Please enter track info, then re-submit...");
}

SubmitCheck CheckSubmission(const SubmitForm& form, bool german) {
    SubmitCheck check;
    bool ok = true;
    const QLatin1String separator(" / ");
    // Artist and album are joined by " / " in DTITLE, so a name holding that separator is refused,
    // as is one that is blank.
    const auto badName = [&](const QString& text) {
        return text.trimmed().isEmpty() || text.contains(separator);
    };
    if (badName(form.artist)) check.artist = true, ok = false;
    if (badName(form.album)) check.album = true, ok = false;
    if (form.category.trimmed().isEmpty()) check.category = true, ok = false;
    if (form.genre.trimmed().isEmpty()) check.genre = true, ok = false;
    // The year is optional. When given, its leading number must lie from 1900 to 2100, so "1999a"
    // passes and "abc" (read as 0) is refused.
    if (!form.year.trimmed().isEmpty()) {
        const int64_t year = LeadingNumber(form.year);
        if (year < 1900 || year > 2100) check.year = true, ok = false;
    }

    bool named = false;
    // Blank titles do not refuse the form; they only record the first one for the question later.
    // The loop stops at the first title that is refused, so tracks after it are not examined.
    for (int i = 0; i < form.tracks.size(); ++i) {
        const QString& title = form.tracks[i];
        if (!title.trimmed().isEmpty()) {
            named = true;
        } else if (!check.firstBlankTrack) {
            check.firstBlankTrack = i + 1;
        }
        const qsizetype firstSeparator = title.indexOf(separator);
        // One " / " in a title is allowed, as in "artist / title"; a second one refuses the title.
        // The search for the second starts one character past the first.
        const bool twoSeparators = firstSeparator >= 0 && title.indexOf(separator, firstSeparator + 1) >= 0;
        // The check ignores case, so "untitled track 03" is refused as an unchanged placeholder.
        const bool placeholder = title.contains(PlaceholderMark(german), Qt::CaseInsensitive);
        if (twoSeparators || placeholder) {
            check.separatorRule = twoSeparators;
            check.tracks = true;
            check.currentTrack = i + 1;
            ok = false;
            break;
        }
    }
    // A form where every title is blank, or that has no track rows at all, is refused with track 1
    // selected.
    if (!named && !check.tracks) {
        check.tracks = true;
        check.currentTrack = 1;
        ok = false;
    }

    if (ok) {
        // A form that passes but has some blank titles asks the user before sending, instead of
        // passing outright.
        check.verdict =
            check.firstBlankTrack ? SubmitCheck::Verdict::AskBlankTracks : SubmitCheck::Verdict::Pass;
        return check;
    }
    check.verdict = SubmitCheck::Verdict::Refused;
    // The separator message has one text for both languages; the other reason follows the
    // language.
    check.error = check.separatorRule ? QStringLiteral("Only one ' / ' separator permitted...")
                  : german ? QStringLiteral("Korrigieren Sie bitte die markierten Informationen...")
                           : QStringLiteral("Please correct the highlited information...");
    return check;
}

QString BuildEntryText(const QString& toc, const QString& discId, int revision, const QString& via,
                       const SubmitForm& form) {
    const QStringList parts = TocParts(toc);
    // The last part is the lead-out, so n is the track count; an empty TOC text gives 0 tracks.
    const qsizetype n = parts.isEmpty() ? 0 : parts.size() - 1;
    QStringList lines;
    lines << "# xmcd"
          << "#"
          << "# Track frame offsets:";
    for (qsizetype k = 0; k < n; ++k) lines << QStringLiteral("#   ") + parts[k];
    lines << "#";
    // The disc length is the lead-out frame divided by 75, without subtracting the first track's
    // start. A lead-out at 180000 gives "2400 seconds".
    lines << QStringLiteral("# Disc length: ") + QString::number(n ? LeadingNumber(parts[n]) / 75 : 0) +
                 QStringLiteral(" seconds");
    lines << "#";
    lines << QStringLiteral("# Revision: ") + QString::number(revision);
    lines << QStringLiteral("# Submitted via: ") + via;
    lines << "#";
    lines << QStringLiteral("DISCID=") + discId;
    lines << QStringLiteral("DTITLE=") + form.artist + QStringLiteral(" / ") + form.album;
    lines << QStringLiteral("DYEAR=") + form.year;
    lines << QStringLiteral("DGENRE=") + form.genre.left(120);
    // One TTITLE line is written per track in the TOC. Missing form rows give empty titles through
    // value(i), and titles are cut to 240 characters.
    for (qsizetype i = 0; i < n; ++i)
        lines << QStringLiteral("TTITLE") + QString::number(i) + '=' + form.tracks.value(i).left(240);
    QString notes = form.notes;
    // CR LF is replaced first, so a Windows line break becomes a single literal "\n" rather than
    // two.
    notes.replace(QLatin1String("\r\n"), QLatin1String("\\n")).replace('\n', QLatin1String("\\n"));
    lines << QStringLiteral("EXTD=") + notes.left(240);
    // Notes longer than 240 characters go on a second EXTD line that takes all of the rest.
    if (notes.size() > 240) lines << QStringLiteral("EXTD=") + notes.mid(240);
    for (qsizetype i = 0; i < n; ++i) lines << QStringLiteral("EXTT") + QString::number(i) + '=';
    lines << QStringLiteral("PLAYORDER=");
    // The join and the final append give every line, the last one included, a CR LF ending.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

}  // namespace cddb
