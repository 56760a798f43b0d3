#include "tables/ui/DelegadoTaxa.h"

#include "core/MainMod.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

QWidget* DelegadoTaxa::createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QLineEdit(pai);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QString decimal = QStringLiteral("\\.");
    if (!SimboloDecimal.isEmpty() && SimboloDecimal != u".")
        decimal = QStringLiteral("[.%1]").arg(QRegularExpression::escape(SimboloDecimal));
    // Fourteen whole digits keep the rate inside the amount type.
    editor->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?\\d{0,14}(%1\\d{0,4})?").arg(decimal)), editor));
    return editor;
}
