#include "budget/ControloOrcamento.h"

#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/Configuracao.h"
#include "core/LigacaoLeitura.h"
#include "core/SomasMes.h"
#include "core/Sql.h"

#include <QSqlQuery>

namespace S = SelecaoMovimentos;

namespace {

// Months in one control period; 0 for a code without periods.
int mesesPorPeriodo(const QString& controlo)
{
    if (controlo == u"A")
        return 12;
    if (controlo == u"S")
        return 6;
    if (controlo == u"T")
        return 3;
    if (controlo == u"M")
        return 1;
    return 0;
}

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

MesesRubrica LeMesesRubrica(QSqlDatabase& db, const QString& rubrica, const QString& centro,
                            const QString& fornecedor, std::optional<qint64> semRegisto)
{
    // One pass over the heading's rows (index movfor_c): a processed row
    // counts in the month of its sheet, an open commitment in its own month.
    QString sql = QStringLiteral("SELECT somames(CASE WHEN %1 THEN substr(datafolha, 6, 2) END, "
                                 "CASE WHEN %1 THEN %2 END), "
                                 "somames(CASE WHEN %1 THEN NULL ELSE substr(data, 6, 2) END, valor) "
                                 "FROM movfor WHERE rubrica = ?")
                      .arg(S::processado(), S::valorAssinado());
    QVariantList parametros{aparaBrancos(rubrica)};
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

    MesesRubrica r;
    Sql::percorre(db, sql, parametros, [&r](const QSqlQuery& q) {
        r.executado = leSomasMes(q.value(0));
        r.cativos = leSomasMes(q.value(1));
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

    const MesesRubrica m = LeMesesRubrica(db, conta, cc, fornecedor, semRegisto);
    // The last month of the period that holds the month asked for: every
    // month of that period counts, also those after it.
    const int ultimo = ((mes - 1) / meses + 1) * meses;
    Montante disponivel = quota;
    Montante resto;
    for (int inicio = 1; inicio <= ultimo; inicio += meses) {
        disponivel = quota + resto;
        resto = disponivel;
        for (int i = inicio; i < inicio + meses; ++i)
            resto -= m.executado[i - 1] + m.cativos[i - 1];
    }
    return orcaSaldo == OrcaSaldo::Saldo ? resto : disponivel;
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
