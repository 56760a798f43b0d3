/*
 * Turns a typed code into a user record, loads the sign-on settings and finds the year's file
 * name. procura compares the code exactly as given, so it has to pass through codigo first.
 */
#include "core/EntradaUtilizador.h"

#include "core/Configuracao.h"
#include "core/FicheiroAno.h"
#include "core/Funcoes.h"
#include "core/MainMod.h"
#include "core/Password.h"
#include "core/Sql.h"

#include <QFileInfo>

namespace EntradaUtilizador {

QString codigo(const QString& digitado) { return PreencheEsquerda(digitado, 2, QString()); }

std::optional<Utilizador> procura(QSqlDatabase* db, const QString& codigo, int erroAbertura)
{
    if (codigo == CodigoFornecedor)
        return Utilizador{NomeFornecedor, PasswordFornecedor, {}, {}, {}};
    if (!db)
        throw ErroBD(erroAbertura, QStringLiteral("Base de dados do ano não aberta"));
    QSqlQuery q = Sql::executa(*db,
                               QStringLiteral("SELECT Nome, Password, acessos, BasePlano, activabase "
                                              "FROM utilizadores WHERE Codigo = ? ORDER BY Codigo LIMIT 1"),
                               {codigo});
    // A code without a row is an empty result, not an exception; exceptions are kept for a table
    // that could not be read.
    if (!q.next())
        return std::nullopt;
    // The values are read by position, so this order must follow the SELECT list. The password is
    // decoded here.
    return Utilizador{Sql::texto(q.value(0)), DescodificaPassword(Sql::texto(q.value(1))),
                      Sql::texto(q.value(2)), Sql::texto(q.value(3)), Sql::texto(q.value(4))};
}

void leConfigura(QSqlDatabase& db) { Configuracao::aplicaEntrada(Configuracao::registo(db)); }

QString nomeBaseDados(const QString& pasta, const QString& ano)
{
    const QString nome = FicheiroAno::nome(ano.trimmed()).trimmed();
    const QString achado = FicheiroAno::procura(pasta, nome);
    // A file that was found gives its name as spelled on disk, without the folder.
    return achado.isEmpty() ? nome : QFileInfo(achado).fileName();
}

} // namespace EntradaUtilizador
