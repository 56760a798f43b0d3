#pragma once

#include <QSqlRecord>
#include <QString>

#include <optional>

// The two identification lines of a requisition: a) the ordering department,
// b) the ordering service.
struct LinhasIdentificacao {
    QString a;
    QString b;

    // What a new requisition starts with, from the entity's five heading
    // lines (configura CAB1 to CAB5): the last line that is not blank is b)
    // and the line just before it a), blank or not; when that is CAB1 it is
    // a) alone. No record, or five blank lines, give both empty.
    static LinhasIdentificacao porOmissao(const std::optional<QSqlRecord>& configura);
};
