/*
 * Lists the movfor rows marked CativoAutomatico=1, adds such rows, and changes or deletes a row
 * that was read earlier. The rules a caller can try beforehand are applied again inside the
 * transaction of each insertion or change, so both paths share one set of checks. Changes and
 * deletions work from a RegistoCarregado, the row as it was loaded, and a change writes just the
 * columns that differ from it. A refusal comes back as a result, with the transaction left
 * uncommitted.
 */
#include "commitments/CativosManuais.h"

#include "core/DiaValido.h"
#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/LimiteSomas.h"
#include "core/RegistoCarregado.h"
#include "core/SemCaixa.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "documents/TamanhosMovfor.h"
#include "masterfiles/VerificaCodigo.h"

#include <functional>
#include <iterator>
#include <vector>

namespace CativosManuais {

namespace {

// Already contains the where, so further conditions can be added with "and"; Ordem has to be
// appended last.
const QString Selecao = QStringLiteral(" where CativoAutomatico=1");
const QString Ordem = QStringLiteral(" order by Data");

bool preenchido(const QString& s) { return !s.trimmed().isEmpty(); }

// Values are matched by position, so their order must follow the members of Entrada. The texts
// left out here are covered by verificaTextos.
Entrada entradaDe(const Cativo& c)
{
    return {c.data, c.fornecedor, c.rubrica, c.centroCusto, c.tipo, c.numero, c.valor};
}

// The typed texts; the codes are checked against their tables.
void verificaTextos(const Cativo& c)
{
    TamanhosMovfor::verifica({{QStringLiteral("numero"), c.numero},
                              {QStringLiteral("afecta"), c.afecta},
                              {QStringLiteral("observa1"), c.observa1},
                              {QStringLiteral("observa2"), c.observa2},
                              {QStringLiteral("situacao"), c.situacao}});
}

// Declared ahead for verificaDeNovo; the definition stands in the second unnamed namespace below,
// which is the same namespace as this one.
Veredicto verificaEm(QSqlDatabase& db, const Entrada& e, const ValoresSessao& sessao,
                     std::optional<qint64> semRegisto, Transacao* transacao);

// The checks of "&Continuar" again, inside the write's transaction (with its
// start, when it is to be joined). A budget warning was told by the dialog
// and is not told again.
Gravacao verificaDeNovo(QSqlDatabase& db, const Cativo& c, const ValoresSessao& sessao,
                        std::optional<qint64> semRegisto, Transacao* transacao = nullptr)
{
    Gravacao g;
    g.veredicto = verificaEm(db, entradaDe(c), sessao, semRegisto, transacao);
    if (g.gravado())
        g.veredicto.mensagemOrcamento.clear();
    return g;
}

// The columns of the commitment whose values differ from the loaded row. A
// Null text reads as the empty text the dialog shows for it.
QVariantMap alterados(const RegistoCarregado& r, const Cativo& c)
{
    QVariantMap campos;
    // A changed date goes to both data and datalanca. The heading is compared in upper case, the
    // form adiciona stores, so typing a stored heading in lower case does not count as a change.
    const std::pair<const char*, QString> textos[] = {
        {"fornecedor", c.fornecedor}, {"tipo", c.tipo},         {"numero", c.numero},
        {"data", c.data},             {"datalanca", c.data},    {"afecta", c.afecta},
        {"observa1", c.observa1},     {"observa2", c.observa2}, {"situacao", c.situacao},
        {"centrocusto", c.centroCusto}, {"rubrica", SemCaixa::maiusculas(c.rubrica)}};
    for (const auto& [coluna, valor] : textos) {
        const QString nome = QString::fromLatin1(coluna);
        if (Sql::texto(r.valor(nome)) != valor)
            campos.insert(nome, valor);
    }
    // Compared as amounts and not as texts, so the way the stored value is written does not
    // matter.
    if (Sql::montante(r.valor(QStringLiteral("valor"))) != c.valor)
        campos.insert(QStringLiteral("valor"), c.valor.paraBD());
    return campos;
}

} // namespace

QString Consulta::sql(const QStringList& colunas) const
{
    // Column names cannot be bound as parameters and are joined into the statement, so each one
    // has to pass this check first. An empty list selects all columns.
    for (const QString& c : colunas)
        Sql::exigeIdentificador(c);
    const QString lista = colunas.isEmpty() ? QStringLiteral("*") : colunas.join(QStringLiteral(", "));
    return QStringLiteral("select ") + lista + QStringLiteral(" from movfor") + restricao;
}

Consulta consultaBase() { return {Selecao + Ordem, {}}; }

Consulta consulta(const Criterios& c)
{
    Consulta r{Selecao, {}};
    const struct {
        const char* coluna;
        const QString& valor;
    } condicoes[] = {{"Tipo", c.tipo}, {"Fornecedor", c.fornecedor}, {"Rubrica", c.rubrica},
                     {"CentroCusto", c.centroCusto}};
    // Each condition and its value are added together, which keeps the placeholders and valores in
    // step. With only tipo and rubrica filled, the restriction gains " and Tipo = ? and Rubrica =
    // ?" and valores holds those two in that order. Blanks count as unfilled, but a filled value
    // is bound untrimmed.
    for (const auto& cond : condicoes) {
        if (!preenchido(cond.valor))
            continue;
        r.restricao += QStringLiteral(" and %1 = ?").arg(QLatin1String(cond.coluna));
        r.valores << cond.valor;
    }
    r.restricao += Ordem;
    return r;
}

Gravacao adiciona(QSqlDatabase& db, const Cativo& c, const ValoresSessao& sessao)
{
    // Comes before the transaction. Its result is not looked at, so it can stop the insertion only
    // by throwing.
    verificaTextos(c);
    // A transaction begun with Junto is handed on to verificaDeNovo, so that its start can travel
    // with the reads made there.
    Transacao t(db, Transacao::Inicio::Junto);
    Gravacao g = verificaDeNovo(db, c, sessao, std::nullopt, &t);
    if (!g.gravado())
        return g;
    // The row, the heading's sums check and the commit in one round trip.
    // (Its record is known once its rows come: not when the connection was
    // lost with the commit on its way and the server made it.)
    LeiturasJuntas juntas(db, t);
    // CativoAutomatico is written as 1, the mark Selecao looks for, so the new row appears in the
    // lists. The callback writes into g by reference, so g has to outlive the run of the joined
    // instructions.
    juntas.junta("INSERT INTO movfor (fornecedor, tipo, numero, data, afecta, natureza, observa1, observa2, "
                 "situacao, valor, datalanca, utilizador, centrocusto, rubrica, Portaria, IntervCom, "
                 "CodProgOper, CativoAutomatico) "
                 "VALUES (?, ?, ?, ?, ?, 'F', ?, ?, ?, ?, ?, ?, ?, ?, 0, '', '', 1) RETURNING record",
                 {c.fornecedor, c.tipo, c.numero, c.data, c.afecta, c.observa1, c.observa2, c.situacao,
                  c.valor.paraBD(), c.data, sessao.codUtilizador, c.centroCusto, SemCaixa::maiusculas(c.rubrica)},
                 [&g](const InstrucaoDirecta& q) { g.record = q.inteiro(0); });
    LimiteSomas::verificaRubrica(juntas, c.rubrica);
    juntas.correEConfirma();
    return g;
}

Gravacao altera(QSqlDatabase& db, const RegistoCarregado& carregado, const Cativo& c, const ValoresSessao& sessao)
{
    const qint64 record = carregado.valor(QStringLiteral("record")).toLongLong();
    // Only what changed is written: an untouched text stays as it is stored,
    // whatever the dialog made of it.
    QVariantMap campos = alterados(carregado, c);
    // Only the changed columns are measured, so an untouched stored text cannot block the change
    // of another field.
    TamanhosMovfor::verifica(campos);
    Transacao t(db);
    // Stands before the test for an empty change, so even a save that alters nothing goes through
    // it.
    carregado.confirma(db);
    // Nothing has been written at this point, so leaving without a commit loses nothing.
    if (campos.isEmpty())
        return {{}, record};
    // The row's own record is passed as semRegisto; adiciona has no row yet and passes nullopt.
    Gravacao g = verificaDeNovo(db, c, sessao, record);
    g.record = record;
    if (!g.gravado())
        return g;
    // Added only after the test for an empty change; earlier, it would make every save look like a
    // change.
    campos.insert(QStringLiteral("utilizador"), sessao.codUtilizador);
    carregado.actualiza(db, campos);
    // Placed after the update, so that the sums include the new amount, and before the commit, so
    // that a failure here still prevents it.
    LimiteSomas::verificaRubrica(db, c.rubrica);
    t.commit();
    return g;
}

// An empty text means no objection, and that is also the answer when the row is gone. Situation P
// is refused outright, while T is refused only if a payment sheet row has the same supplier, type
// and number.
QString recusaEliminacao(QSqlDatabase& db, qint64 record)
{
    QSqlQuery q = Sql::executa(db, "SELECT situacao, fornecedor, tipo, numero FROM movfor WHERE record = ?", {record});
    if (!q.next())
        return {};
    const QString situacao = Sql::texto(q.value(0));
    if (situacao == u"P")
        return QStringLiteral("Este Documento já está Processado. Impossível Eliminar");
    if (situacao == u"T") {
        QSqlQuery f = Sql::executa(db, "SELECT numfolha FROM movfolha WHERE fornecedor = ? AND tipfact = ? "
                                       "AND numfact = ? LIMIT 1",
                                   {q.value(1), q.value(2), q.value(3)});
        if (f.next())
            return QStringLiteral("Este Documento já está Inserido na \nFolha de Pagamento N.º ")
                   + Sql::texto(f.value(0)) + QStringLiteral("\nImpossível Eliminar ");
    }
    return {};
}

QString elimina(QSqlDatabase& db, const RegistoCarregado& listado)
{
    // Opened before the check, so that the check and the deletion belong to the same transaction.
    Transacao t(db);
    // A payment sheet may have taken it since the list was read.
    const QString recusa = recusaEliminacao(db, listado.chave().value(QStringLiteral("record")).toLongLong());
    if (!recusa.isEmpty())
        return recusa;
    listado.elimina(db);
    t.commit();
    return {};
}

// Runs without a transaction, so its verdict can be out of date by the time of the write; adiciona
// and altera therefore judge the entry again.
Veredicto verificaEntrada(QSqlDatabase& db, const Entrada& e, const ValoresSessao& sessao,
                          std::optional<qint64> semRegisto)
{
    return verificaEm(db, e, sessao, semRegisto, nullptr);
}

namespace {

// The first rule that fails decides the message and the field, so the order of the tests is what
// the user notices. The tests that need no database come first. transacao is given only when its
// start is to travel with the reads; altera and verificaEntrada leave it null.
Veredicto verificaEm(QSqlDatabase& db, const Entrada& e, const ValoresSessao& sessao,
                     std::optional<qint64> semRegisto, Transacao* transacao)
{
    auto recusa = [](const char* texto, Campo campo) { return Veredicto{QString::fromUtf8(texto), campo, false, {}}; };
    if (!diaValido(e.data))
        return recusa("Tem que Introduzir uma Data de Lançamento Válida!", Campo::Data);
    if (e.data.left(4).toInt() != sessao.ano.toInt())
        return recusa("Ano diferente do Ano em Aberto", Campo::Data);
    if (e.fornecedor.isEmpty())
        return recusa("Tem que Introduzir Fornecedor Válido!", Campo::Fornecedor);
    if (e.rubrica.isEmpty())
        return recusa("Tem que Introduzir uma Rúbrica Válida!", Campo::Rubrica);
    if (e.centroCusto.isEmpty())
        return recusa("Tem que Introduzir Centro de Custo Válido!", Campo::CentroCusto);
    if (e.tipo.isEmpty())
        return recusa("Tem que Introduzir um Tipo de Movimento Válido!", Campo::Tipo);
    if (e.numero.isEmpty())
        return recusa("Tem que Introduzir um Número de Documento!", Campo::Numero);
    if (e.valor.zero())
        return recusa("Não pode lançar Documentos com Valor igual a Zero", Campo::Valor);

    // The field checks may have been passed by: a code is judged again here.
    const struct {
        TipoCodigo tipo;
        const QString& texto;
        Campo campo;
    } codigos[] = {{TipoCodigo::Fornecedor, e.fornecedor, Campo::Fornecedor},
                   {TipoCodigo::Rubrica, e.rubrica, Campo::Rubrica},
                   {TipoCodigo::CentroCusto, e.centroCusto, Campo::CentroCusto},
                   {TipoCodigo::TipoMovimento, e.tipo, Campo::Tipo}};
    // The codes and the budget check in one round trip, then judged in
    // order: the budget's read is only used once every code has passed.
    LeiturasJuntas juntas = transacao ? LeiturasJuntas(db, *transacao) : LeiturasJuntas(db);
    std::vector<std::function<VeredictoCodigo()>> veredictos;
    // Each call returns a function that gives the verdict later, so it may be called only after
    // juntas.corre(). The order matters, since veredictos[i] is read as the verdict on codigos[i].
    for (const auto& c : codigos)
        veredictos.push_back(VerificaCodigo::verifica(juntas, c.tipo, c.texto));
    // For 2024-03-15, mid(5, 2) takes "03" and mes is 3.
    const int mes = e.data.mid(5, 2).toInt();
    const auto orcamento = ControlaOrcamento(juntas, e.rubrica, mes, e.valor, QString(), QString(), sessao, semRegisto);
    juntas.corre();
    for (std::size_t i = 0; i < std::size(codigos); ++i) {
        const auto& c = codigos[i];
        const VeredictoCodigo v = veredictos[i]();
        // A code found to be empty gets the message for a code that does not exist; other refusals
        // keep their own text.
        if (!v.aceite())
            return {v.resultado == VeredictoCodigo::Resultado::Vazio ? VerificaCodigo::mensagemInexistente(c.tipo)
                                                                     : v.mensagem,
                    c.campo, v.resultado != VeredictoCodigo::Resultado::Recusado, {}};
    }

    // Tested after the codes, so a wrong code is reported first even when the configuration
    // forbids commitments.
    if (!sessao.cativos)
        return recusa("Impossível Cativar. Opção Protegida por Configuração.", Campo::Nenhum);

    const VeredictoOrcamento o = orcamento();
    // The budget text is passed on in either case, but mensagem is filled only when the budget
    // does not let the entry continue. That is what separates a warning from a refusal.
    Veredicto r;
    r.mensagemOrcamento = o.mensagem;
    if (!o.continua())
        r.mensagem = QStringLiteral("Não foi Possivel Cativar a Verba!");
    return r;
}

} // namespace

} // namespace CativosManuais
