// One folding for every like pattern: "*x*" (the search box's pattern, matched by a shortcut when x is
// ASCII), "*[x1][x2]...*" (each character of x as a one-letter set, matched by the general matcher) and a
// plain search of the folded x in the folded text must always agree. So must the stored search text
// (the folded texts of a card's elements joined by a separator) searched byte by byte, as the browser's
// title and element searches do: a card is found exactly when one of its texts holds x.

#include <string>
#include <string_view>

#include "FuzzTargets.h"
#include "store/LikePattern.h"
#include "store/TextFold.h"
#include "store/TextKeys.h"

namespace fuzz {
namespace {

std::u32string folded(std::string_view utf8) {
    std::u32string out;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) out.push_back(store::FoldCase(store::NextCodePoint(p, end)));
    return out;
}

}  // namespace

int LikeDifferential(const uint8_t* data, size_t size) {
    // The input is the searched text, a zero byte, then the text searched in.
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const size_t split = all.find('\0');
    if (split == std::string_view::npos) return 0;
    std::string searched;
    for (char c : all.substr(0, split))
        if (c != '*' && c != '?' && c != '#' && c != '[') searched += c;  // wildcards are not search text
    const std::string_view text = all.substr(split + 1);

    std::string sets = "*";
    const auto* p = reinterpret_cast<const unsigned char*>(searched.data());
    const auto* end = p + searched.size();
    while (p < end) {
        const auto* start = p;
        store::NextCodePoint(p, end);
        const std::string one(reinterpret_cast<const char*>(start), size_t(p - start));
        // "]" would close the set and a leading "!" would negate it: those stand as literals.
        sets += (one == "]" || one == "!") ? one : "[" + one + "]";
    }
    sets += "*";

    const bool plain = store::LikePattern("*" + searched + "*").matches(text);
    const bool bySets = store::LikePattern(sets).matches(text);
    const bool reference = folded(text).find(folded(searched)) != std::u32string::npos;
    FUZZ_CHECK(plain == reference);
    FUZZ_CHECK(bySets == reference);

    if (!searched.empty()) {
        // The text, cut at each line break, as the elements of one card.
        QByteArray joined;
        bool anyElement = false;
        size_t from = 0;
        for (;;) {
            const size_t cut = text.find('\n', from);
            const std::string_view element =
                text.substr(from, cut == std::string_view::npos ? cut : cut - from);
            if (from > 0) joined.append(store::kFoldedSeparator);
            store::AppendFoldedText(joined, element.data(), int(element.size()));
            anyElement = anyElement || folded(element).find(folded(searched)) != std::u32string::npos;
            if (cut == std::string_view::npos) break;
            from = cut + 1;
        }
        const QByteArray needle = store::FoldedText(QByteArray(searched.data(), qsizetype(searched.size())));
        FUZZ_CHECK(joined.contains(needle) == anyElement);
    }
    return 0;
}

}  // namespace fuzz
