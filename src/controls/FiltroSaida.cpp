/*
 * Passes the focus and key events of watched fields to the window's callbacks, which may be left
 * empty: without entra the text is selected, and without sai or tecla the event simply goes on.
 * Only tecla can stop an event; focus events still reach the field, after the callback has run.
 */
#include "controls/FiltroSaida.h"

#include "controls/AvisosCampo.h"
#include "controls/FocoUtilizador.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

FiltroSaida::FiltroSaida(Accoes accoes, QObject* pai)
    : QObject(pai)
    , accoes_(std::move(accoes))
{
}

void FiltroSaida::vigia(QWidget* campo) { campo->installEventFilter(this); }

// The field is the timer's context, so the pending call is dropped if the field is destroyed
// first.
void FiltroSaida::seleccionaDepois(QWidget* campo)
{
    // After the field's own focus handling, which places the cursor.
    QTimer::singleShot(0, campo, [campo] {
        if (auto* l = qobject_cast<QLineEdit*>(campo))
            l->selectAll();
        else if (auto* c = qobject_cast<QComboBox*>(campo); c && c->lineEdit())
            c->lineEdit()->selectAll();
    });
}

bool FiltroSaida::eventFilter(QObject* objecto, QEvent* evento)
{
    auto* campo = qobject_cast<QWidget*>(objecto);
    if (!campo)
        return false;
    switch (evento->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (accoes_.entra)
            accoes_.entra(campo, razao);
        else
            seleccionaDepois(campo);
        break;
    }
    case QEvent::FocusOut:
        // Tab or a click in another field passes both tests. A popup, a menu or another window
        // taking the focus does not, or the check would run on a field the user has not left.
        if (accoes_.sai && focoDoUtilizador(static_cast<QFocusEvent*>(evento)->reason())
            && !AvisosCampo::movendoFoco())
            accoes_.sai(campo);
        break;
    case QEvent::KeyPress:
        if (accoes_.tecla)
            return accoes_.tecla(campo, static_cast<QKeyEvent*>(evento));
        break;
    default:
        break;
    }
    return false;
}
