#include "budget/ControloOrcamento.h"

#include "budget/FigurasRubricas.h"
#include "budget/PeriodosOrcamento.h"
#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/Configuracao.h"
#include "core/ErroBD.h"
#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/LigacaoLeitura.h"
#include "core/SomasMes.h"
#include "core/Sql.h"

#include <QSqlQuery>

#include <array>
#include <functional>
#include <memory>

namespace S = SelecaoMovimentos;

namespace {

bool mesValido(int mes) { return mes >= 1 && mes <= 12; }

} // namespace

namespace {

// The heading's allocation (I + R - A) as a scalar subquery, taking the
// heading's code and then centroParametro(centro).
QString dotacaoSql(const QString& centro)
{
    return QStringLiteral("(SELECT SUM(CASE ucase(substr(tipo, 1, 1)) WHEN 'I' THEN valor "
                          "WHEN 'R' THEN valor WHEN 'A' THEN -valor ELSE 0 END) "
                          "FROM movplano WHERE conta = ?")
        + S::filtroCentro(centro) + u')';
}

} // namespace

Montante OrcamentoPeriodo(QSqlDatabase& db, const QString& rubrica, const QString& centro, const QString& controlo)
{
    // Read even when the code gives no quota: a file that cannot be read is
    // still an error.
    return quotaPeriodo(Sql::montante(Sql::valor(db, QStringLiteral("SELECT ") + dotacaoSql(centro),
                                                 QVariantList{aparaBrancos(rubrica)} + S::centroParametro(centro))),
                        controlo);
}

Montante OrcamentoPeriodo(const QString& rubrica, const QString& centro)
{
    return OrcamentoPeriodo(LigacaoLeitura::db(), rubrica, centro, ValoresSessao::actuais().controlo);
}

Montante OrcamentoPeriodo(const QString& rubrica, const QString& centro, const QString& controlo)
{
    return OrcamentoPeriodo(LigacaoLeitura::db(), rubrica, centro, controlo);
}

namespace {

// The rows of the monthly pass: those that `rubricas` selects (a condition
// on movfor.rubrica), in the cost centre when one is given, processed or an
// open commitment (not the supplier's own when one is given, not linked),
// leaving out one record when asked. The condition's values follow
// rubricas' own in the order valoresFiltro() gives them. The link test of one
// heading's rows (`umaRubrica`) probes ligacao row by row.
QString filtroMovimentos(const QString& rubricas, bool centro, bool registo, bool fornecedor, bool umaRubrica)
{
    QString sql = rubricas + S::filtroCentro(centro ? QStringLiteral("X") : QString());
    if (registo)
        sql += QStringLiteral(" AND record <> ?");
    sql += QStringLiteral(" AND (%1 OR (%2").arg(S::processado(), S::cativo());
    // A commitment without a supplier is no supplier's own.
    if (fornecedor)
        sql += QStringLiteral(" AND (fornecedor IS NULL OR fornecedor <> ?)");
    return sql + QStringLiteral(" AND NOT %1))").arg(umaRubrica ? S::ligadoPorLinha() : S::ligado());
}

QVariantList valoresFiltro(const QString& centro, std::optional<qint64> semRegisto, const QString& fornecedor)
{
    QVariantList r = S::centroParametro(centro);
    if (semRegisto)
        r << *semRegisto;
    if (!fornecedor.isEmpty())
        r << fornecedor;
    return r;
}

// The month's text and the amount of a row of the monthly pass: a processed
// row in the month of its sheet, signed; an open commitment in its own month.
QString mesSaldo()
{
    return SomasMes::mesSql(QStringLiteral("CASE WHEN %1 THEN datafolha ELSE data END").arg(S::processado()));
}

QString valorSaldo()
{
    return QStringLiteral("CASE WHEN %1 THEN %2 ELSE valor END").arg(S::processado(), S::valorAssinado());
}

// The monthly pass's sums in one pass with the month aggregate, with no sort
// (a group by month would sort a heading's rows on a file): executed and
// committed apart, or (`juntos`) in one sum a month.
QString somasMesSql(bool juntos)
{
    const QString sql = juntos ? QStringLiteral("somamesdata(CASE WHEN %1 THEN datafolha ELSE data END, "
                                                "CASE WHEN %1 THEN %2 ELSE valor END)")
                               : QStringLiteral("somamesdata(CASE WHEN %1 THEN datafolha END, "
                                                "CASE WHEN %1 THEN %2 END), "
                                                "somamesdata(CASE WHEN %1 THEN NULL ELSE data END, valor)");
    return sql.arg(S::processado(), S::valorAssinado());
}

// The monthly pass: executed and committed by month, the heading's code as
// read (empty when not grouped by heading) with its months.
void passaMeses(QSqlDatabase& db, const QString& rubricas, QVariantList parametros, bool agrupa,
                const QString& centro, const QString& fornecedor, std::optional<qint64> semRegisto,
                const std::function<void(const QString& rubrica, const MesesRubrica& meses)>& recebe)
{
    // A processed row counts in the month of its sheet, an open commitment
    // in its own month; the heading's index (movfor_c) selects the rows.
    const QString outro = aparaBrancos(fornecedor);
    const QString filtro =
        filtroMovimentos(rubricas, !S::centroParametro(centro).isEmpty(), semRegisto.has_value(), !outro.isEmpty(), !agrupa);
    parametros += valoresFiltro(centro, semRegisto, outro);
    if (!agrupa) {
        // One heading: its rows summed by month in one pass.
        const QString sql = QStringLiteral("SELECT ") + somasMesSql(false) + QStringLiteral(" FROM movfor WHERE ") + filtro;
        Sql::percorre(db, sql, parametros, [&](const QSqlQuery& q) {
            MesesRubrica m;
            m.executado = leSomasMes(q.value(0));
            m.cativos = leSomasMes(q.value(1));
            recebe(QString(), m);
        });
        return;
    }
    // Headings: grouped by heading, processed or not, and month with the
    // engine's own sum. A file sorts the rows for the group by heading
    // anyway; a server would run the month aggregate's step once a row.
    const QString sql =
        QStringLiteral("SELECT rubrica, CASE WHEN %1 THEN 1 ELSE 0 END, %2, sum(%3) FROM movfor WHERE ")
            .arg(S::processado(), mesSaldo(), valorSaldo())
        + filtro + QStringLiteral(" GROUP BY 1, 2, 3");
    // Codes equal but for case are one heading, as the column compares; a
    // heading's groups need not come together.
    // Read on the engine's handle: a year's headings by month are thousands
    // of rows.
    QMap<QString, std::pair<QString, MesesRubrica>> rubricasLidas;
    InstrucaoDirecta::percorre(db, sql, parametros, [&](const InstrucaoDirecta& q) {
        const QString rubrica = q.texto(0);
        const QString chave = chaveRubrica(rubrica);
        auto i = rubricasLidas.find(chave);
        if (i == rubricasLidas.end())
            i = rubricasLidas.insert(chave, {rubrica, MesesRubrica()});
        MesesRubrica& m = i->second;
        SomasMes::soma(q.inteiro(1) != 0 ? m.executado : m.cativos, q.valor(2), q.valor(3));
    });
    for (const auto& [rubrica, meses] : std::as_const(rubricasLidas))
        recebe(rubrica, meses);
}

} // namespace

MesesRubrica LeMesesRubrica(QSqlDatabase& db, const QString& rubrica, const QString& centro,
                            const QString& fornecedor, std::optional<qint64> semRegisto)
{
    MesesRubrica r;
    passaMeses(db, QStringLiteral("rubrica = ?"), {aparaBrancos(rubrica)}, false, centro, fornecedor, semRegisto,
               [&r](const QString&, const MesesRubrica& m) { r = m; });
    return r;
}

QMap<QString, MesesRubrica> LeMesesRubricas(QSqlDatabase& db, const QString& de, const QString& ate,
                                            const QString& centro, const QString& fornecedor)
{
    QMap<QString, MesesRubrica> r;
    passaMeses(db, QStringLiteral("rubrica >= ? AND rubrica <= ?"), {aparaBrancos(de), aparaBrancos(ate)}, true,
               centro, fornecedor, std::nullopt, [&r](const QString& rubrica, const MesesRubrica& m) {
                   // Grouped as the column compares: codes equal but for
                   // case are one heading, as the per-heading pass finds.
                   r.insert(chaveRubrica(rubrica), m);
               });
    return r;
}

Montante DespesaMes(QSqlDatabase& db, const QString& rubrica, int mes, const QString& centro)
{
    const MesesRubrica m = LeMesesRubrica(db, rubrica, centro, {});
    return mesValido(mes) ? m.executado[mes - 1] : Montante();
}

Montante DespesaMes(const QString& rubrica, int mes, const QString& centro)
{
    return DespesaMes(LigacaoLeitura::db(), rubrica, mes, centro);
}

Montante CativosMes(QSqlDatabase& db, const QString& rubrica, int mes, const QString& centro,
                    const QString& fornecedor)
{
    const MesesRubrica m = LeMesesRubrica(db, rubrica, centro, fornecedor);
    return mesValido(mes) ? m.cativos[mes - 1] : Montante();
}

Montante CativosMes(const QString& rubrica, int mes, const QString& centro, const QString& fornecedor)
{
    return CativosMes(LigacaoLeitura::db(), rubrica, mes, centro, fornecedor);
}

std::optional<OrcaSaldo> orcaSaldoDeTexto(const QString& texto)
{
    if (texto == u"S")
        return OrcaSaldo::Saldo;
    if (texto == u"O")
        return OrcaSaldo::Orcamento;
    return std::nullopt;
}

namespace {

// A heading's one statement, for each form of its filter (by cost centre,
// leaving out a record, leaving out a supplier's commitments): the control
// code and the allocation as subqueries of the heading's monthly pass, in
// one read transaction. A balance takes off what was executed and what was
// committed alike, so one sum a month serves it (`separados` false): a
// processed row in the month of its sheet, signed, an open commitment in its
// own month; a history keeps the two apart. Values: the heading, the cost
// centre (when filtered), the heading, then the filter's.
const QString& textoRubrica(bool centro, bool registo, bool fornecedor, bool separados)
{
    static const std::array<QString, 16> textos = [] {
        std::array<QString, 16> t;
        for (int i = 0; i < 16; ++i) {
            const bool c = i & 1;
            t[std::size_t(i)] = QStringLiteral("SELECT %1, %2, %3 FROM movfor WHERE ")
                                    .arg(Configuracao::controloSql(), dotacaoSql(c ? QStringLiteral("X") : QString()),
                                         somasMesSql(!(i & 8)))
                                + filtroMovimentos(QStringLiteral("rubrica = ?"), c, i & 2, i & 4, true);
        }
        return t;
    }();
    return textos[std::size_t((centro ? 1 : 0) | (registo ? 2 : 0) | (fornecedor ? 4 : 0) | (separados ? 8 : 0))];
}

// The heading's statement joined to `juntas`; `lida` holds what it read
// once they have run (none when it gave no row).
void juntaRubrica(LeiturasJuntas& juntas, const QString& rubrica, const QString& centro, const QString& fornecedor,
                  std::optional<qint64> semRegisto, bool separados, std::optional<RubricaLida>& lida)
{
    const QString conta = aparaBrancos(rubrica);
    const QString cc = aparaBrancos(centro);
    const QString outro = aparaBrancos(fornecedor);
    const bool porCentro = !S::centroParametro(cc).isEmpty();
    const QString& sql = textoRubrica(porCentro, semRegisto.has_value(), !outro.isEmpty(), separados);
    lida.reset();
    // Read on the engine's handle: Qt's path would cost a third as much
    // again as the engine's own work.
    const QVariantList valores =
        QVariantList{conta} + S::centroParametro(cc) + QVariantList{conta} + valoresFiltro(cc, semRegisto, outro);
    juntas.junta(sql, valores,
                 [&lida, separados](const InstrucaoDirecta& q) {
                     if (lida)
                         return;
                     RubricaLida r;
                     r.controlo = Configuracao::controloDe(q.valor(0));
                     r.dotacao = Sql::montante(q.valor(1));
                     r.meses.executado = leSomasMes(q.bytes(2));
                     if (separados)
                         r.meses.cativos = leSomasMes(q.bytes(3));
                     lida = r;
                 });
}

const RubricaLida& exigeLida(const std::optional<RubricaLida>& lida)
{
    if (!lida)
        throw ErroBD(ErroBD::ProblemaBaseDados, QStringLiteral("Soma sem linha na verificação do orçamento."));
    return *lida;
}

RubricaLida leRubrica(QSqlDatabase& db, const QString& rubrica, const QString& centro, const QString& fornecedor,
                      std::optional<qint64> semRegisto, bool separados)
{
    LeiturasJuntas juntas(db);
    std::optional<RubricaLida> lida;
    juntaRubrica(juntas, rubrica, centro, fornecedor, semRegisto, separados, lida);
    juntas.corre();
    return exigeLida(lida);
}

// The balance or the available budget of what was read (VeOrcamentoSaldo).
Montante saldoDe(const RubricaLida& lida, int mes, OrcaSaldo orcaSaldo, const QString& controloQuota)
{
    const int meses = mesesPorPeriodo(lida.controlo);
    const Montante quota = quotaPeriodo(lida.dotacao, controloQuota);
    if (meses == 0 || !mesValido(mes))
        return orcaSaldo == OrcaSaldo::Saldo ? Montante() : quota;

    // The period that holds the month: every month of it counts, also
    // those after the month asked for.
    const std::vector<PeriodoOrcamento> periodos = periodosOrcamento(quota, meses, lida.meses);
    const PeriodoOrcamento& p = periodos.at(std::size_t((mes - 1) / meses));
    return orcaSaldo == OrcaSaldo::Saldo ? p.saldo : p.orcamentado;
}

VeredictoOrcamento veredicto(Montante saldo, Montante valor, const QString& rubrica, const ValoresSessao& sessao)
{
    VeredictoOrcamento v;
    v.saldo = saldo;
    if (v.saldo >= valor)
        return v;
    if (!sessao.excedeDotacao) {
        v.resultado = VeredictoOrcamento::Resultado::Recusa;
        v.mensagem = QStringLiteral("Excedeu o Orçamento. Impossível Continuar .");
    } else {
        v.resultado = VeredictoOrcamento::Resultado::Avisa;
        v.mensagem = QStringLiteral("Atenção que excedeu o Orçamento para a Rúbrica:") + rubrica;
    }
    return v;
}

} // namespace

RubricaLida LeRubrica(QSqlDatabase& db, const QString& rubrica, const QString& centro, const QString& fornecedor,
                      std::optional<qint64> semRegisto)
{
    return leRubrica(db, rubrica, centro, fornecedor, semRegisto, true);
}

Montante VeOrcamentoSaldo(QSqlDatabase& db, const QString& rubrica, int mes, OrcaSaldo orcaSaldo,
                          const QString& centro, const QString& fornecedor, const QString& controloQuota,
                          std::optional<qint64> semRegisto)
{
    // The sums are all in `executado`: a balance needs only executed and
    // committed together.
    return saldoDe(leRubrica(db, rubrica, centro, fornecedor, semRegisto, false), mes, orcaSaldo, controloQuota);
}

VeredictoOrcamento ControlaOrcamento(QSqlDatabase& db, const QString& rubrica, int mes, Montante valor,
                                     const QString& centro, const QString& fornecedor, const ValoresSessao& sessao,
                                     std::optional<qint64> semRegisto)
{
    return veredicto(VeOrcamentoSaldo(db, rubrica, mes, OrcaSaldo::Saldo, aparaBrancos(centro), fornecedor,
                                      sessao.controlo, semRegisto),
                     valor, rubrica, sessao);
}

std::function<VeredictoOrcamento()> ControlaOrcamento(LeiturasJuntas& juntas, const QString& rubrica, int mes,
                                                      Montante valor, const QString& centro, const QString& fornecedor,
                                                      const ValoresSessao& sessao, std::optional<qint64> semRegisto)
{
    const auto lida = std::make_shared<std::optional<RubricaLida>>();
    juntaRubrica(juntas, rubrica, aparaBrancos(centro), fornecedor, semRegisto, false, *lida);
    return [lida, mes, valor, rubrica, controlo = sessao.controlo, excede = sessao.excedeDotacao] {
        ValoresSessao s;
        s.controlo = controlo;
        s.excedeDotacao = excede;
        return veredicto(saldoDe(exigeLida(*lida), mes, OrcaSaldo::Saldo, controlo), valor, rubrica, s);
    };
}
