/*
 * Keeps a print run's declarations in a vector in the order of first declaration, reached through
 * two hashes holding vector indexes: byName_ by exact spelling and byFolded_ by lower case.
 * Lookups try the exact spelling first, then the lower case. Entries are removed only by clear, so
 * indexes and slots stay valid until then.
 */
#include "Declarations.h"

#include "store/Schema.h"

namespace report {

void Declarations::define(const QString& name, const QString& content, quint32 type, bool field) {
    auto exact = byName_.constFind(name);
    int index = exact != byName_.constEnd() ? *exact : -1;
    if (index < 0) {
        const QString folded = name.toLower();
        auto it = byFolded_.constFind(folded);
        // A new name: it is appended, and both hashes point at its index.
        if (it == byFolded_.constEnd()) {
            index = int(items_.size());
            items_.push_back(Declaration{name, content, type, field});
            byFolded_.insert(folded, index);
            byName_.insert(name, index);
            return;
        }
        index = *it;
        // The same name in another spelling: define "Page", then "page". The lower case finds
        // index 0, and "page" is added to byName_ so the next lookup is exact. The stored name
        // stays "Page".
        byName_.insert(name, index);
    }
    Declaration& d = items_[size_t(index)];
    d.content = content;
    d.type = type;
    d.field = field;
}

int Declarations::slot(const QString& name) {
    // The index is the entry's distance from the vector's start. A name found only by lower case
    // is not added to byName_ here.
    if (const Declaration* d = find(name)) return int(d - items_.data());
    define(name, QString(), kTypeText, false);
    // define appended the new name, so it is the last entry.
    return int(items_.size()) - 1;
}

void Declarations::define(int slot, const QString& content, quint32 type, bool field) {
    // The slot must come from slot() on this object since the last clear.
    Declaration& d = items_[size_t(slot)];
    d.content = content;
    d.type = type;
    d.field = field;
}

const Declaration* Declarations::find(const QString& name) const {
    auto exact = byName_.constFind(name);
    if (exact != byName_.constEnd()) return &items_[size_t(*exact)];
    auto it = byFolded_.constFind(name.toLower());
    return it == byFolded_.constEnd() ? nullptr : &items_[size_t(*it)];
}

QString Declarations::content(const QString& name) const {
    const Declaration* d = find(name);
    return d ? d->content : QString();
}

QStringList Declarations::names() const {
    QStringList out;
    for (const Declaration& d : items_) out << d.name;
    return out;
}

void Declarations::clear() {
    items_.clear();
    byName_.clear();
    byFolded_.clear();
}

QStringList StandardNames() {
    QStringList names;
    for (const QString& c : store::CardColumns()) names << QStringLiteral("Schede.") + c;
    for (const QString& c : store::ElementColumns()) names << QStringLiteral("Elementi.") + c;
    names << QStringLiteral("Printer-Name") << QStringLiteral("Printer-Port") << QStringLiteral("Page");
    return names;
}

}  // namespace report
