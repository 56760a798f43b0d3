/*
 * Creates a server role for the life of one object and drops it at the end. The constructor and
 * tira send their SQL through noServidor, which opens a maintenance connection per statement,
 * while local rewrites an address to sign on as the role.
 */
#include "PapelEnsaio.h"

#include "ServidorEnsaio.h"

#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/Sql.h"

#include <QCoreApplication>
#include <QUuid>

namespace {

void noServidor(const QString& sql)
{
    LigacaoServidor l(servidorEnsaio().value(), Dialecto::baseManutencao());
    Sql::executa(l.db(), sql);
}

} // namespace

PapelEnsaio::PapelEnsaio(const QString& nome, const QString& atributos, const QStringList& papeis)
    : nome_(QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(nome))
    , senha_(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // One a case before left, stopped halfway, goes first.
    noServidor(QStringLiteral("DROP ROLE IF EXISTS %1").arg(nome_));
    // The password is a UUID without braces, just hex digits and hyphens, so it cannot break the
    // quotes.
    noServidor(QStringLiteral("CREATE ROLE %1 %2 PASSWORD '%3'").arg(nome_, atributos, senha_));
    if (!papeis.isEmpty())
        noServidor(QStringLiteral("GRANT %1 TO %2").arg(papeis.join(u','), nome_));
}

PapelEnsaio::~PapelEnsaio()
{
    // An exception leaving a destructor would end the process, so a failed drop becomes a warning.
    try {
        noServidor(QStringLiteral("DROP ROLE IF EXISTS %1").arg(nome_));
    } catch (const ErroBD& e) {
        qWarning("Papel de ensaio %s não apagado: %s", qUtf8Printable(nome_), qUtf8Printable(e.detalhe()));
    }
}

void PapelEnsaio::tira(const QString& papel) const { noServidor(QStringLiteral("REVOKE %1 FROM %2").arg(papel, nome_)); }

QString PapelEnsaio::local(const QString& local) const
{
    return noutraMorada(local, [this](Servidor& s) { s.utilizador = nome_; }, senha_);
}
