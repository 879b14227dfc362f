#include "Declarations.h"

#include "store/Schema.h"

namespace report {

void Declarations::define(const QString& name, const QString& content, quint32 type, bool field) {
    const QString key = name.toLower();
    auto it = byKey_.find(key);
    if (it == byKey_.end()) {
        order_ << name;
        byKey_.insert(key, Declaration{name, content, type, field});
        return;
    }
    it->content = content;
    it->type = type;
    it->field = field;
}

const Declaration* Declarations::find(const QString& name) const {
    auto it = byKey_.constFind(name.toLower());
    return it == byKey_.constEnd() ? nullptr : &*it;
}

QString Declarations::content(const QString& name) const {
    const Declaration* d = find(name);
    return d ? d->content : QString();
}

void Declarations::clear() {
    byKey_.clear();
    order_.clear();
}

QStringList StandardNames() {
    QStringList names;
    for (const QString& c : store::CardColumns()) names << QStringLiteral("Schede.") + c;
    for (const QString& c : store::ElementColumns()) names << QStringLiteral("Elementi.") + c;
    names << QStringLiteral("Printer-Name") << QStringLiteral("Printer-Port") << QStringLiteral("Page");
    return names;
}

}  // namespace report
