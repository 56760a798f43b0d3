/*
 * Registers the embedded files once per process and reads them as text.
 */
#include "core/Recursos.h"

#include "core/ErroBD.h"

#include <QFile>
#include <QtGlobal>

// Kept outside any namespace, as Q_INIT_RESOURCE requires.
static void registaRecursos() { Q_INIT_RESOURCE(resources); }

void IniciaRecursos()
{
    static const bool feito = (registaRecursos(), true);
    (void)feito;
}

QString TextoRecurso(const QString& nome)
{
    IniciaRecursos();
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroBD(ErroBD::FicheiroNaoEncontrado, nome);
    return QString::fromUtf8(f.readAll());
}
