#include "core/RegistaHistory.h"

#include "core/Dialogo.h"
#include "core/MainMod.h"
#include "core/Sql.h"

#include <QDateTime>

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
    return {};
}

void RegistaHistory(QSqlDatabase& db, const QString& texto, const QString& accao)
{
    const QString palavra = PalavraAccao(accao);
    if (palavra.isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral(" Atenção ! Acção não definida no History !"));
        return;
    }
    Sql::executa(db,
                 QStringLiteral("INSERT INTO History (utilizador, Nome, datahora, Observa, Accao) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {CodUtilizador, NomeUtilizador,
                  QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), texto.left(100),
                  palavra});
}
