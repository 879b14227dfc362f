#pragma once
// The names a print run declares to the engine and their contents: variables (one value per run or
// per label) and fields (one value per table row). Each declaration carries a type code; objects of a
// project show declared contents by name ("{Schede.sMain1}").

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace report {

// The engine's type codes of a declaration.
enum TypeCode : quint32 {
    kTypeBoolean = 0x02000000,
    kTypeDate = 0x04000002,
    kTypeNumeric = 0x08000000,
    kTypeText = 0x10000000,
};

struct Declaration {
    QString name;
    QString content;
    quint32 type = kTypeText;
    bool field = false;  // declared as a field (table rows) rather than a variable
};

// Names are matched without regard to case, as the database's column names are. Declaring a name
// again replaces its content and type.
class Declarations {
public:
    void define(const QString& name, const QString& content, quint32 type, bool field);
    // The place of a name, declared empty when it is new; define(slot, ...) then skips the lookup.
    int slot(const QString& name);
    void define(int slot, const QString& content, quint32 type, bool field);
    const Declaration* find(const QString& name) const;
    // The content of a name; the empty text for a name never declared.
    QString content(const QString& name) const;
    // Every declared name in the order of first declaration.
    QStringList names() const;
    void clear();

private:
    // Declarations, in the order of their first declaration; found by the name as declared (the
    // common case: the same names are declared again for every label) or by its lower case.
    std::vector<Declaration> items_;
    QHash<QString, int> byName_;
    QHash<QString, int> byFolded_;
};

// The names the print commands declare, for the designer's name picker: every column of the print
// database's "Schede" and "Elementi" tables as table & "." & column, "Printer-Name", "Printer-Port",
// and "Page", the number of the page being printed.
QStringList StandardNames();

}  // namespace report
