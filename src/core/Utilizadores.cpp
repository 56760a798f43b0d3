/*
 * Lists, numbers, creates, changes and deletes the rows of the users table, encoding passwords on
 * the way in and decoding them on the way out. A change or deletion works from a row read earlier,
 * whose kept values tell whether it has since gone. The writes share one order: permission, field
 * lengths where new values come in, then a transaction holding the audit row and the data, closed
 * by commit. Leaving before the commit, by exception or early return, rolls everything back
 * through the destructor of Transacao.
 */
#include "core/Utilizadores.h"

#include "core/EntradaUtilizador.h"
#include "core/ErroBD.h"
#include "core/Funcoes.h"
#include "core/MainMod.h"
#include "core/Password.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/TamanhoCampo.h"
#include "core/Transacao.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace Utilizadores {

namespace {

const QString Tabela = QStringLiteral("utilizadores");

// Never returns: the callers rely on the throw to stop, with no return of their own after it.
void recusa(const QString& porque) { throw ErroBD(ErroBD::PermissaoNegada, porque); }

void verificaTamanhos(const Utilizador& u)
{
    // The password is measured in clear, before its encoding, so the bound is on what the user
    // types.
    TamanhoCampo::verifica(u.nome, TamanhoNome);
    TamanhoCampo::verifica(u.password, TamanhoPassword);
    TamanhoCampo::verifica(u.basePlano, TamanhoBasePlano);
}

} // namespace

Operador operadorDaSessao() { return {CodUtilizador, NomeUtilizador}; }

bool eGestor(const Operador& op)
{
    return op.codigo == EntradaUtilizador::CodigoFornecedor || op.nome.trimmed() == u"SUPERVISOR";
}

bool podeCriar(const Operador& op) { return eGestor(op); }

bool podeEliminar(const Operador& op) { return eGestor(op); }

bool podeAlterar(const Operador& op, const QString& codigo)
{
    // Without the test for an empty code, an operator with no code would match a user row whose
    // code is also empty.
    return eGestor(op) || (!op.codigo.isEmpty() && op.codigo == codigo);
}

bool podeMudarAcessos(const Operador& op) { return eGestor(op); }

QList<Utilizador> lista(QSqlDatabase& db)
{
    // Codes sort by number, so "2" comes before "10"; the code itself settles ties such as "01"
    // and "1", which are both 1.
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
    // The number a code begins with is its numeric value (none: 0). Read
    // here rather than by a CAST, which a server refuses on a code that is
    // no number.
    static const QRegularExpression numero(QStringLiteral("^[+-]?[0-9]+"));
    // Codes "07", "12A" and "X" count as 7, 12 and 0, giving "13". Starting from 0, an empty table
    // or one with only negative codes gives "01". Digits too long for 64 bits leave ok false, and
    // that code is passed over.
    qint64 maior = 0;
    Sql::percorre(db, QStringLiteral("SELECT Codigo FROM utilizadores"), {}, [&](const QSqlQuery& q) {
        const QRegularExpressionMatch m = numero.match(Sql::texto(q.value(0)).trimmed());
        bool ok = false;
        const qint64 n = m.hasMatch() ? m.captured().toLongLong(&ok) : 0;
        if (ok)
            maior = qMax(maior, n);
    });
    return PreencheEsquerda(QString::number(qMax<qint64>(maior, 0) + 1), 2);
}

std::optional<RegistoCarregado> carrega(QSqlDatabase& db, const QString& codigo)
{
    return RegistoCarregado::le(db, Tabela, {{QStringLiteral("Codigo"), codigo}});
}

Utilizador deRegisto(const RegistoCarregado& r)
{
    auto texto = [&r](const char* campo) { return Sql::texto(r.valor(QLatin1String(campo))); };
    return {texto("Codigo"),    texto("Nome"),    DescodificaPassword(texto("Password")),
            texto("BasePlano"), texto("acessos"), texto("activabase")};
}

void cria(QSqlDatabase& db, const Operador& op, const Utilizador& u)
{
    if (!podeCriar(op))
        recusa(QStringLiteral("Só um gestor pode criar utilizadores."));
    // Checked before the transaction starts, so a text that is too long is refused without taking
    // the write lock.
    verificaTamanhos(u);
    Transacao t(db);
    RegistaHistory(db, QStringLiteral("Criação Utilizador ") + u.nome.toUpper(), QStringLiteral("C"));
    Sql::executa(db,
                 QStringLiteral("INSERT INTO utilizadores (Codigo, Nome, Password, BasePlano, acessos, activabase) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {u.codigo, u.nome, CodificaPassword(u.password), u.basePlano, u.acessos, u.activaBase});
    t.commit();
}

bool altera(QSqlDatabase& db, const Operador& op, const RegistoCarregado& carregado, const Utilizador& u)
{
    // The permission is judged on the code in the loaded row, not on u.codigo, so a different code
    // in u cannot open another user's row.
    const Utilizador antes = deRegisto(carregado);
    if (!podeAlterar(op, antes.codigo))
        recusa(QStringLiteral("Só pode alterar os seus próprios dados !"));
    // Compared as stored, so that a rights string the dialog only rewrote in
    // its full form still counts as a change.
    if (!podeMudarAcessos(op) && u.acessos != antes.acessos)
        recusa(QStringLiteral("Só um gestor pode alterar os acessos."));
    verificaTamanhos(u);
    Transacao t(db);
    // Only a vanished row is answered here, its transaction rolled back on return. A row changed
    // meanwhile goes on to actualiza, and an exception there takes the audit row back with it.
    if (carregado.estado(db) == RegistoCarregado::Estado::Desaparecido)
        return false;
    RegistaHistory(db, QStringLiteral("Alteração Utilizador ") + antes.nome.toUpper(), QStringLiteral("A"));
    // Code and name are left out, so whatever u holds in them is ignored; the audit row likewise
    // names the user as loaded.
    QVariantMap campos{{QStringLiteral("Password"), CodificaPassword(u.password)},
                       {QStringLiteral("BasePlano"), u.basePlano},
                       {QStringLiteral("activabase"), u.activaBase}};
    // For anyone else the rights already equal the loaded ones, and the column is left out of the
    // update.
    if (podeMudarAcessos(op))
        campos.insert(QStringLiteral("acessos"), u.acessos);
    carregado.actualiza(db, campos);
    t.commit();
    return true;
}

bool elimina(QSqlDatabase& db, const Operador& op, const RegistoCarregado& listado)
{
    if (!podeEliminar(op))
        recusa(QStringLiteral("Só um gestor pode eliminar utilizadores."));
    Transacao t(db);
    if (listado.estado(db) == RegistoCarregado::Estado::Desaparecido)
        return false;
    // The name comes from the row as listed, so writing the audit entry needs no further read of
    // the table.
    const QString nome = Sql::texto(listado.valor(QStringLiteral("Nome")));
    RegistaHistory(db, QStringLiteral("Eliminação Utilizador ") + nome.toUpper(), QStringLiteral("E"));
    listado.elimina(db);
    t.commit();
    return true;
}

} // namespace Utilizadores
