#include "tables/ui/DelegadoTaxa.h"

#include "controls/Colagem.h"
#include "controls/NumeroColado.h"
#include "controls/ValidadorEscrita.h"
#include "core/MainMod.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// A pasted rate read whole, as a person writes one where it was copied from
// (a spreadsheet's cell ends in a line break), and written with the regional
// decimal sign; the cell with it must still hold what could be typed.
Colagem::Resposta taxaColada(const Colagem::Texto& t, const ValidadorEscrita& validador)
{
    if (t.nada())
        return Colagem::Resposta::mostra(t.com({}), t.inicio);
    const std::optional<NumeroColado> lido =
        NumeroColado::le(t, false, SimboloDecimal.isEmpty() ? QStringLiteral(".") : SimboloDecimal);
    if (!lido || validador.validaEscrito(lido->texto) != QValidator::Acceptable)
        return Colagem::Resposta::recusa(QStringLiteral("O texto colado não é uma taxa: ")
                                         + Colagem::citado(t.colado));
    return Colagem::Resposta::mostra(lido->texto, lido->cursor);
}

} // namespace

QWidget* DelegadoTaxa::createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QLineEdit(pai);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QString decimal = QStringLiteral("\\.");
    if (!SimboloDecimal.isEmpty() && SimboloDecimal != u".")
        decimal = QStringLiteral("[.%1]").arg(QRegularExpression::escape(SimboloDecimal));
    // Fourteen whole digits keep the rate inside the amount type. The
    // pattern checks typed keys; a paste is read whole by the rule.
    auto* teclas = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?\\d{0,14}(%1\\d{0,4})?").arg(decimal)));
    auto* validador = new ValidadorEscrita(teclas, editor);
    editor->setValidator(validador);
    Colagem::de(editor)->defineRegra([validador](const Colagem::Texto& t) { return taxaColada(t, *validador); });
    return editor;
}
