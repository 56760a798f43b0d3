#include "core/Utilizadores.h"

#include "core/Funcoes.h"
#include "core/Password.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/Transacao.h"

namespace Utilizadores {

namespace {

bool existe(QSqlDatabase& db, const QString& codigo)
{
    return Sql::existe(db, QStringLiteral("SELECT 1 FROM utilizadores WHERE Codigo = ?"), {codigo});
}

} // namespace

QList<Utilizador> lista(QSqlDatabase& db)
{
    QSqlQuery q = Sql::executa(db, QStringLiteral("SELECT Codigo, Nome, Password, BasePlano, acessos, activabase "
                                                  "FROM utilizadores ORDER BY CAST(trim(Codigo) AS INTEGER), Codigo"));
    QList<Utilizador> todos;
    while (q.next()) {
        todos.append({Sql::texto(q.value(0)), Sql::texto(q.value(1)), DescodificaPassword(Sql::texto(q.value(2))),
                      Sql::texto(q.value(3)), Sql::texto(q.value(4)), Sql::texto(q.value(5))});
    }
    return todos;
}

QString proximoCodigo(QSqlDatabase& db)
{
    // CAST reads the number a code begins with, as the code's numeric value.
    const qint64 maior = Sql::inteiro(
        Sql::valor(db, QStringLiteral("SELECT MAX(CAST(trim(Codigo) AS INTEGER)) FROM utilizadores")));
    return PreencheEsquerda(QString::number(qMax<qint64>(maior, 0) + 1), 2);
}

void cria(QSqlDatabase& db, const Utilizador& u)
{
    Transacao t(db);
    RegistaHistory(db, QStringLiteral("Criação Utilizador ") + u.nome.toUpper(), QStringLiteral("C"));
    Sql::executa(db,
                 QStringLiteral("INSERT INTO utilizadores (Codigo, Nome, Password, BasePlano, acessos, activabase) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {u.codigo, u.nome, CodificaPassword(u.password), u.basePlano, u.acessos, u.activaBase});
    t.commit();
}

bool altera(QSqlDatabase& db, const Utilizador& u)
{
    Transacao t(db);
    if (!existe(db, u.codigo))
        return false;
    RegistaHistory(db, QStringLiteral("Alteração Utilizador ") + u.nome.toUpper(), QStringLiteral("A"));
    Sql::executa(db,
                 QStringLiteral("UPDATE utilizadores SET Password = ?, BasePlano = ?, activabase = ?, acessos = ? "
                                "WHERE Codigo = ?"),
                 {CodificaPassword(u.password), u.basePlano, u.activaBase, u.acessos, u.codigo});
    t.commit();
    return true;
}

bool elimina(QSqlDatabase& db, const QString& codigo, const QString& nome)
{
    Transacao t(db);
    if (!existe(db, codigo))
        return false;
    RegistaHistory(db, QStringLiteral("Eliminação Utilizador ") + nome.toUpper(), QStringLiteral("E"));
    Sql::executa(db, QStringLiteral("DELETE FROM utilizadores WHERE Codigo = ?"), {codigo});
    t.commit();
    return true;
}

} // namespace Utilizadores
