/*
 * Writes audit rows through one shared builder, linhaHistory, which checks the action and gives
 * the statement with its values. Two overloads run the statement at once on the connection; the
 * third hands it to the joined statements of a save.
 */
#include "core/RegistaHistory.h"

#include "core/ErroBD.h"
#include "core/LeiturasJuntas.h"
#include "core/Sql.h"
#include "core/ValoresSessao.h"

#include <QDateTime>

#include <utility>

QString PalavraAccao(const QString& accao)
{
    const QString letra = accao.toUpper();
    if (letra == u"C")
        return QStringLiteral("Criação");
    if (letra == u"E")
        return QStringLiteral("Eliminação");
    if (letra == u"A")
        return QStringLiteral("Alteração");
    if (letra == u"R")
        return QStringLiteral("Repar.B.D.");
    if (letra == u"V")
        return QStringLiteral("Ver Hist.");
    // The empty word is how linhaHistory recognises an unknown action.
    return {};
}

void RegistaHistory(QSqlDatabase& db, const QString& texto, const QString& accao)
{
    RegistaHistory(db, texto, accao, ValoresSessao::actuais());
}

namespace {

// The audit row's statement and values.
std::pair<QString, QVariantList> linhaHistory(const QString& texto, const QString& accao, const ValoresSessao& sessao)
{
    const QString palavra = PalavraAccao(accao);
    // An unknown action throws, so that the change it belongs to rolls back.
    if (palavra.isEmpty())
        throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral(" Atenção ! Acção não definida no History !"));
    // The values follow the order of the columns named. The time is this machine's local time,
    // written as text, and a text of 100 characters or fewer is kept whole.
    return {QStringLiteral("INSERT INTO History (utilizador, Nome, datahora, Observa, Accao) VALUES (?, ?, ?, ?, ?)"),
            {sessao.codUtilizador, sessao.nomeUtilizador,
             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), texto.left(100), palavra}};
}

} // namespace

void RegistaHistory(QSqlDatabase& db, const QString& texto, const QString& accao, const ValoresSessao& sessao)
{
    const auto [sql, valores] = linhaHistory(texto, accao, sessao);
    Sql::executa(db, sql, valores);
}

void RegistaHistory(LeiturasJuntas& juntas, const QString& texto, const QString& accao, const ValoresSessao& sessao)
{
    // An unknown action throws here, before anything is joined, and not later when the joined
    // statements run.
    const auto [sql, valores] = linhaHistory(texto, accao, sessao);
    juntas.junta(sql, valores);
}
