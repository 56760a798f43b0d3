#include "budget/ControloOrcamento.h"

#include "budget/FigurasRubricas.h"
#include "budget/PeriodosOrcamento.h"
#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/Configuracao.h"
#include "core/LigacaoLeitura.h"
#include "core/SomasMes.h"
#include "core/Sql.h"

#include <QSqlQuery>

#include <functional>

namespace S = SelecaoMovimentos;

namespace {

bool mesValido(int mes) { return mes >= 1 && mes <= 12; }

} // namespace

Montante OrcamentoPeriodo(QSqlDatabase& db, const QString& rubrica, const QString& centro, const QString& controlo)
{
    const int meses = mesesPorPeriodo(controlo);
    // Read even when the code gives no quota: a file that cannot be read is
    // still an error.
    const QString sql = QStringLiteral("SELECT SUM(CASE ucase(substr(tipo, 1, 1)) WHEN 'I' THEN valor "
                                       "WHEN 'R' THEN valor WHEN 'A' THEN -valor ELSE 0 END) "
                                       "FROM movplano WHERE conta = ?")
                        + S::filtroCentro(centro);
    const Montante dotacao = Sql::montante(Sql::valor(db, sql, QVariantList{aparaBrancos(rubrica)}
                                                                   + S::centroParametro(centro)));
    if (meses == 0)
        return {};
    return dotacao.divide(12 / meses, Montante::Regra::MeiaPar);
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

// The monthly pass over the rows that `rubricas` selects (a condition on
// movfor.rubrica and its values): executed and committed by month, in one
// row, or in one row a heading when grouped (the heading first).
void passaMeses(QSqlDatabase& db, const QString& rubricas, QVariantList parametros, bool agrupa,
                const QString& centro, const QString& fornecedor, std::optional<qint64> semRegisto,
                const std::function<void(const QString& rubrica, const MesesRubrica& meses)>& recebe)
{
    // A processed row counts in the month of its sheet, an open commitment
    // in its own month; the heading's index (movfor_c) selects the rows.
    QString sql = QStringLiteral("SELECT %3somames(CASE WHEN %1 THEN substr(datafolha, 6, 2) END, "
                                 "CASE WHEN %1 THEN %2 END), "
                                 "somames(CASE WHEN %1 THEN NULL ELSE substr(data, 6, 2) END, valor) "
                                 "FROM movfor WHERE ")
                      .arg(S::processado(), S::valorAssinado(), agrupa ? QStringLiteral("rubrica, ") : QString())
                  + rubricas;
    sql += S::filtroCentro(centro);
    parametros += S::centroParametro(centro);
    if (semRegisto) {
        sql += QStringLiteral(" AND record <> ?");
        parametros << *semRegisto;
    }
    sql += QStringLiteral(" AND (%1 OR (%2").arg(S::processado(), S::cativo());
    const QString outro = aparaBrancos(fornecedor);
    if (!outro.isEmpty()) {
        // A commitment without a supplier is no supplier's own.
        sql += QStringLiteral(" AND (fornecedor IS NULL OR fornecedor <> ?)");
        parametros << outro;
    }
    sql += QStringLiteral(" AND NOT %1))").arg(S::ligado());
    if (agrupa)
        sql += QStringLiteral(" GROUP BY rubrica");

    const int primeira = agrupa ? 1 : 0;
    Sql::percorre(db, sql, parametros, [&](const QSqlQuery& q) {
        MesesRubrica m;
        m.executado = leSomasMes(q.value(primeira));
        m.cativos = leSomasMes(q.value(primeira + 1));
        recebe(agrupa ? Sql::texto(q.value(0)) : QString(), m);
    });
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

Montante VeOrcamentoSaldo(QSqlDatabase& db, const QString& rubrica, int mes, OrcaSaldo orcaSaldo,
                          const QString& centro, const QString& fornecedor, const QString& controloQuota,
                          std::optional<qint64> semRegisto)
{
    const int meses = mesesPorPeriodo(Configuracao::controlo(db));
    const QString conta = aparaBrancos(rubrica);
    const QString cc = aparaBrancos(centro);
    const Montante quota = OrcamentoPeriodo(db, conta, cc, controloQuota);
    if (meses == 0 || !mesValido(mes))
        return orcaSaldo == OrcaSaldo::Saldo ? Montante() : quota;

    // The period that holds the month: every month of it counts, also
    // those after the month asked for.
    const std::vector<PeriodoOrcamento> periodos =
        periodosOrcamento(quota, meses, LeMesesRubrica(db, conta, cc, fornecedor, semRegisto));
    const PeriodoOrcamento& p = periodos.at(std::size_t((mes - 1) / meses));
    return orcaSaldo == OrcaSaldo::Saldo ? p.saldo : p.orcamentado;
}

VeredictoOrcamento ControlaOrcamento(QSqlDatabase& db, const QString& rubrica, int mes, Montante valor,
                                     const QString& centro, const QString& fornecedor, const ValoresSessao& sessao,
                                     std::optional<qint64> semRegisto)
{
    VeredictoOrcamento v;
    v.saldo = VeOrcamentoSaldo(db, rubrica, mes, OrcaSaldo::Saldo, aparaBrancos(centro), fornecedor,
                               sessao.controlo, semRegisto);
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
