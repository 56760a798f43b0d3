/*
 * Creates, lists and deletes salary postings in movfor, fixing their nature to "O" in every
 * statement. A new posting is checked field by field, then its codes are looked up, and the same
 * checks run again inside the transaction that writes it. Creation and deletion each record an
 * audit entry in the same transaction as the change. Both leave before the commit when they
 * refuse, creation with a Recusa and deletion with a message.
 */
#include "salaries/LancamentoSalarios.h"

#include "core/LimiteSomas.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "core/ValoresSessao.h"
#include "masterfiles/VerificaCodigo.h"

#include <QSqlQuery>

namespace LancamentoSalarios {

namespace {

const QString Natureza = QStringLiteral("O");

// Strict parsing: a text in another layout or a day that does not exist, such as "2023-02-30",
// gives an invalid date, which verifica tests before reading the year.
QDate diaGuardado(const QString& data) { return QDate::fromString(data, QStringLiteral("yyyy-MM-dd")); }

// The texts carry accents, hence the UTF-8 conversion. These refusals leave the field's content in
// place; only the unknown heading in recusaCodigos asks for it to be cleared.
Recusa recusa(const char* texto, Campo campo) { return {QString::fromUtf8(texto), campo, false}; }

// The two codes looked up again, with this window's words.
std::optional<Recusa> recusaCodigos(QSqlDatabase& db, const Movimento& m)
{
    using R = VeredictoCodigo::Resultado;
    // The heading is looked up in the form in which regista stores it, so the code judged is the
    // code written. An unknown heading and one that exists but is refused get different messages,
    // and only the first clears the field.
    const R rubrica = VerificaCodigo::verifica(db, TipoCodigo::Rubrica, rubricaGuardada(m.rubrica)).resultado;
    if (rubrica == R::Inexistente)
        return Recusa{mensagemContaInexistente(), Campo::Rubrica, true};
    if (rubrica == R::Recusado)
        return Recusa{mensagemContaNaoMovimento(), Campo::Rubrica, false};
    if (VerificaCodigo::verifica(db, TipoCodigo::CentroCusto, m.centroCusto).resultado == R::Inexistente)
        return Recusa{mensagemCentroInexistente(), Campo::CentroCusto, false};
    return std::nullopt;
}

} // namespace

// The selected columns must keep the order of ColunaLista. Title and description come from
// subqueries rather than joins, so a posting whose code is no longer in its table still appears,
// with Null there.
Consulta lista()
{
    return {QStringLiteral(
                "SELECT m.data, m.rubrica, m.centrocusto, m.valor, m.situacao, m.folhanum, m.datafolha, m.observa1, "
                "m.record, "
                "(SELECT p.TITULO FROM plano p WHERE p.CODIGO = m.rubrica ORDER BY p.CODIGO, p.rowid LIMIT 1), "
                "(SELECT c.DESCRICAO FROM centrocusto c WHERE c.CODIGO = m.centrocusto "
                "ORDER BY c.CODIGO, c.rowid LIMIT 1) "
                "FROM movfor m WHERE m.natureza = ? ORDER BY m.data, m.rowid"),
            {Natureza}};
}

QString mensagemContaInexistente() { return QStringLiteral("Conta não encontrada no plano ! "); }

QString mensagemContaNaoMovimento()
{
    return QStringLiteral("So pode introduzir o orçamento em contas de movimento ! ");
}

QString mensagemCentroInexistente() { return QStringLiteral("Codigo não encontrado na tabela ! "); }

QString rubricaGuardada(const QString& texto) { return texto.trimmed().toUpper(); }

// Stops at the first failure. The code lookups come last, so they run only once every field is
// filled in.
std::optional<Recusa> verifica(QSqlDatabase& db, const Movimento& m, const QString& anoAberto)
{
    const QDate dia = diaGuardado(m.data.trimmed());
    if (!dia.isValid())
        return recusa("Data Inválida ! ", Campo::Data);
    if (dia.year() != anoAberto.trimmed().toInt())
        return recusa("Ano diferente do Ano em Aberto ! ", Campo::Data);
    if (m.rubrica.trimmed().isEmpty())
        return recusa("Conta Inválida ! ", Campo::Rubrica);
    if (m.centroCusto.trimmed().isEmpty())
        return recusa("Centro de custo inválido ! ", Campo::CentroCusto);
    if (m.valor.zero())
        return recusa("Não definiu o valor ! ", Campo::Valor);
    // The leave checks may have been passed by (a code typed and the button
    // clicked): both codes are judged again.
    return recusaCodigos(db, m);
}

Resultado regista(QSqlDatabase& db, const Movimento& m, const ValoresSessao& sessao, const QDate& hoje)
{
    Resultado r;
    Transacao t(db);
    // Judged under the write lock: what passes is what is written.
    r.recusa = verifica(db, m, sessao.ano);
    if (r.recusa)
        return r;
    // Inside the transaction, so the audit entry is kept only if the posting is.
    RegistaHistory(db, QStringLiteral("criar Mov.Salários"), QStringLiteral("C"), sessao);
    // RETURNING hands back the new row's record from the INSERT itself, with no second query. The
    // user's date goes to `data` and `hoje` to `datalanca`; both codes are normalised here,
    // whatever form they were typed in.
    r.record = Sql::inteiro(Sql::valor(
        db,
        QStringLiteral("INSERT INTO movfor (tipo, numero, afecta, natureza, situacao, valor, "
                       "datalanca, data, utilizador, rubrica, centrocusto, observa1) "
                       "VALUES ('OR', 'ORDENADOS', 'N', ?, 'A', ?, ?, ?, ?, ?, ?, ?) RETURNING record"),
        {Natureza, m.valor.paraBD(), hoje.toString(QStringLiteral("yyyy-MM-dd")), m.data.trimmed(),
         sessao.codUtilizador, rubricaGuardada(m.rubrica),
         VerificaCodigo::normaliza(TipoCodigo::CentroCusto, m.centroCusto), m.observa}));
    // Placed after the INSERT and before the commit: the new posting is already in the table when
    // this runs, and an exception here leaves both it and the audit entry uncommitted.
    LimiteSomas::verificaRubrica(db, rubricaGuardada(m.rubrica));
    t.commit();
    return r;
}

QString mensagemProcessado() { return QStringLiteral(" Movimento já processado não pode eliminar ! "); }

QString mensagemDesaparecido() { return QStringLiteral("Este registo já não existe: foi eliminado entretanto."); }

// The posting's state is read first so that a missing row and a processed one get their own
// messages; a record of another nature counts as missing.
QString elimina(QSqlDatabase& db, qint64 record, const ValoresSessao& sessao)
{
    Transacao t(db);
    QSqlQuery q = Sql::executa(
        db, QStringLiteral("SELECT situacao FROM movfor WHERE record = ? AND natureza = ? ORDER BY record LIMIT 1"),
        {record, Natureza});
    if (!q.next())
        return mensagemDesaparecido();
    // A sheet may have taken it since the grid was read.
    if (Sql::texto(q.value(0)) != u"A")
        return mensagemProcessado();
    // Ends the read on movfor before the same connection writes to it.
    q.finish();
    RegistaHistory(db, QStringLiteral("Eliminação Mov.Salários"), QStringLiteral("E"), sessao);
    Sql::executa(db, QStringLiteral("DELETE FROM movfor WHERE record = ? AND natureza = ? AND situacao = 'A'"),
                 {record, Natureza});
    t.commit();
    // The empty text is the success value, so callers must test for it and not show it as a
    // message.
    return {};
}

} // namespace LancamentoSalarios
