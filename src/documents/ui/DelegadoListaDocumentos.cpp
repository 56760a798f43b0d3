/*
 * Turns stored cell values into display text at painting time, leaving the model's data as it is.
 * initStyleOption() sends the date and amount columns through texto() and leaves the others to the
 * base class.
 */
#include "documents/ui/DelegadoListaDocumentos.h"

#include "controls/EDiv.h"
#include "core/ErroBD.h"
#include "core/MainMod.h"
#include "core/Montante.h"
#include "documents/ListaDocumentos.h"

#include <QDate>

QString DelegadoListaDocumentos::texto(int coluna, const QVariant& valor)
{
    if (valor.isNull())
        return {};
    switch (coluna) {
    case ListaDocumentos::Data:
    case ListaDocumentos::DataFolha: {
        const QString t = valor.toString();
        // Only the first ten characters count, so a time after the date is dropped: "2003-05-07
        // 00:00:00" shows as "07-05-2003". Text that is no date shows as stored.
        const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : t;
    }
    case ListaDocumentos::Valor:
    case ListaDocumentos::Descv:
        try {
            const Montante m = Montante::daBD(valor);
            if (coluna == ListaDocumentos::Valor)
                return Diversos.FDNum(m, 2);
            // Unformatted: the number with the regional decimal sign.
            return m.paraTexto().replace(u'.', decimalRegional());
        } catch (const ErroBD&) {
            // A value that cannot be read as an amount is shown as stored instead of stopping the
            // painting.
            return valor.toString();
        }
    default:
        break;
    }
    return valor.toString();
}

void DelegadoListaDocumentos::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    // The base class fills in the text and alignment, so it must run before they are replaced.
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const int coluna = indice.column();
    if (coluna != ListaDocumentos::Data && coluna != ListaDocumentos::DataFolha && coluna != ListaDocumentos::Valor
        && coluna != ListaDocumentos::Descv)
        return;
    opcao->text = texto(coluna, indice.data(Qt::DisplayRole));
    if (coluna == ListaDocumentos::Valor || coluna == ListaDocumentos::Descv)
        opcao->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}
