#pragma once

#include <QString>
#include <QVariant>

class QAbstractItemModel;
class QAbstractItemView;
class QObject;

// How wide the columns of a grid are, so that a grid shows what it holds.
// A column the layout gives a width keeps it; otherwise it is as wide as its
// title and the widest value it expects (a code of its stored length, an
// amount in its format), and never narrower than either. A column of free
// text (a name, a description) with no width of its own takes the room the
// others leave, shared with any other such column, and may cut its text.
//
// The model says this of each column through its horizontal header data, in
// the roles below, so that every kind of model and view follows one rule.
namespace ColunasGrelha {

inline constexpr int PapelLargura = Qt::UserRole + 0x4c1; // int: the layout's width, in twips (0: none)
inline constexpr int PapelAmostra = Qt::UserRole + 0x4c2; // QString: the widest value expected
inline constexpr int PapelTexto = Qt::UserRole + 0x4c3;   // bool: free text
inline constexpr int PapelIcone = Qt::UserRole + 0x4c4;   // bool: a small picture stands before the value
inline constexpr int PapelCaixa = Qt::UserRole + 0x4c5;   // bool: a check box stands before the value

struct Coluna {
    int twips = 0;
    QString amostra{};
    bool texto = false;
    bool icone = false;
    bool caixa = false;

    // The value of one of the roles above, invalid for any other role.
    QVariant papel(int papel) const;
    // The same column, given `largura` twips by the layout.
    Coluna comLargura(int largura) const
    {
        Coluna c = *this;
        c.twips = largura;
        return c;
    }
};

// A column of free text; of a code of `tamanho` characters; of amounts with
// `casas` decimals; of dates ("dd-mm-yyyy"); of dates with the month's short
// name ("dd-mmm-yyyy"), and with the time as the audit log shows them.
Coluna texto();
Coluna codigo(int tamanho);
Coluna montante(int casas = 2);
Coluna data();
Coluna dataMes();
Coluna dataHora();

// The widest amount the format shows: twelve digits of whole units, negative.
QString amostraMontante(int casas = 2);

// Writes the column's roles into the header of a model that keeps header
// data (QStandardItemModel, the models of the item widgets).
void descreve(QAbstractItemModel* modelo, int coluna, const Coluna& c);

// Sizes the columns of a table or tree view by its model's header, now and
// again whenever the model is read again or the view changes its width. The
// last column no longer stretches by itself.
void aplica(QAbstractItemView* vista);

// The least width of the view that shows each column at its width without
// scrolling sideways, a vertical scroll bar included.
int larguraMinima(const QAbstractItemView* vista);

// From now on every table or tree view whose model describes its columns is
// sized so (aplica) when it is first shown, whether its window asked or not.
// The application object calls it once.
void segueTodasAsGrelhas(QObject* aplicacao);

} // namespace ColunasGrelha
