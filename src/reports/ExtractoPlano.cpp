/*
 * Builds a statement for each movement heading in a code range: its budget, commitments, executed
 * amounts and a balance that runs through its movements. rubricas first gathers the headings from
 * plano, then runs the movement query once per heading, lets Periodo drop rows outside the dates,
 * and asks for the budget only when the heading shows activity. The same pass writes
 * movfor.TempData for the headings it reports, so a call also changes the database. Reads and
 * updates share one transaction, committed after the last heading.
 */
#include "reports/ExtractoPlano.h"

#include "reports/Periodo.h"

#include "budget/ControloOrcamento.h"
#include "budget/PeriodosOrcamento.h"
#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/Configuracao.h"
#include "core/SinalAfecta.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QSqlQuery>

#include <algorithm>

namespace S = SelecaoMovimentos;

namespace ExtractoPlano {

namespace {

struct Faixa {
    QString inicial;
    QString final;

    // Compares each bound with as many leading characters of the code as the bound has. With 02.01
    // to 02.03, code 02.03.05 is cut to 02.03 and belongs, while 02.04 sorts after the end. The
    // bounds must arrive upper-cased, since only the code is converted here.
    bool contem(const QString& codigo) const
    {
        const QString c = codigo.toUpper();
        return QString::compare(c.left(inicial.size()), inicial, Qt::CaseSensitive) >= 0 &&
               QString::compare(c.left(final.size()), final, Qt::CaseSensitive) <= 0;
    }
};

// A heading's commitments and processed documents of the cost centre, by
// movement date and then as stored, whatever their dates.
QString sqlMovimentos(bool filtraCentro)
{
    // rubricas reads these columns by position, with movimento at 9 and the linked flag at 10.
    // COLLATE BINARY keeps the match on C case-sensitive, in step with the exact comparison made
    // there.
    QString sql = QStringLiteral("SELECT situacao, valor, afecta, centrocusto, folhanum, tipo, numero, AvNum, AvDat, "
                                 "CASE WHEN length(datafolha) > 0 THEN datafolha ELSE data END AS movimento, %1 "
                                 "FROM movfor WHERE rubrica = ? AND (%2 OR movfor.situacao = 'C' COLLATE BINARY)")
                      .arg(S::ligado(), S::processado());
    if (filtraCentro)
        sql += QStringLiteral(" AND ucase(trim(centrocusto)) = ?");
    return sql + QStringLiteral(" ORDER BY movimento, rowid");
}

struct Linha {
    Movimento movimento;
    bool ligado = false;
};

// Both values hold a text: a missing type or number leaves the document out.
QString documento(const QVariant& tipo, const QVariant& numero)
{
    if (tipo.isNull() || numero.isNull())
        return {};
    return Sql::texto(tipo) + u' ' + Sql::texto(numero);
}

// The budget from the start month's control period to the end month's.
Montante orcamento(QSqlDatabase& db, const QString& rubrica, const Criterios& c, const QString& controlo)
{
    // Expects yyyy-mm-dd. Dates that are no day do not get this far, because Periodo then accepts
    // no row and the heading is skipped.
    const int mesInicial = c.dataInicial.mid(5, 2).toInt();
    const int mesFinal = c.dataFinal.mid(5, 2).toInt();
    Montante r = VeOrcamentoSaldo(db, rubrica, mesInicial, OrcaSaldo::Orcamento, c.centroCusto, {}, controlo);
    const int meses = mesesPorPeriodo(controlo);
    if (meses == 0)
        return r;
    // Counts the control periods after the first. With 3 months a period, February to August gives
    // 7 / 3 - 1 / 3 = 2 more periods; two months inside one period give 0.
    const int seguintes = (mesFinal - 1) / meses - (mesInicial - 1) / meses;
    if (seguintes > 0)
        r += OrcamentoPeriodo(db, rubrica, c.centroCusto, controlo) * seguintes;
    return r;
}

} // namespace

std::vector<Rubrica> rubricas(QSqlDatabase& db, const Criterios& criterios)
{
    Criterios c = criterios;
    c.centroCusto = S::centroNormalizado(c.centroCusto);
    const Faixa faixa{aparaBrancos(c.rubricaInicial).toUpper(), aparaBrancos(c.rubricaFinal).toUpper()};
    Periodo periodo(c.dataInicial, c.dataFinal);
    const QString sql = sqlMovimentos(!c.centroCusto.isEmpty());
    const QString actualiza = QStringLiteral("UPDATE movfor SET TempData = CASE WHEN length(datafolha) > 0 "
                                             "THEN datafolha ELSE data END WHERE rubrica = ?");

    // The dates written are those of the rows read: one transaction.
    Transacao t(db);
    const QString controlo = Configuracao::controlo(db);
    std::vector<Rubrica> r;
    std::vector<std::pair<QString, QString>> plano;
    Sql::percorre(db, QStringLiteral("SELECT codigo, titulo FROM plano WHERE ucase(tipoconta) = 'M' ORDER BY codigo"),
                  {}, [&](const QSqlQuery& q) {
                      const QString codigo = Sql::texto(q.value(0));
                      if (faixa.contem(codigo))
                          plano.emplace_back(codigo, Sql::texto(q.value(1)));
                  });
    std::vector<Linha> linhas;
    for (const auto& [codigo, titulo] : plano) {
        const QString conta = aparaBrancos(codigo);
        QVariantList parametros{conta};
        if (!c.centroCusto.isEmpty())
            parametros << c.centroCusto;
        linhas.clear();
        // These two sums only decide whether the heading is reported. They include linked rows,
        // and executed values lose their sign, so 50 and -50 make 100 here; the totals shown are
        // added up later from the signed values.
        Montante cativos;
        Montante executado;
        Sql::percorre(db, sql, parametros, [&](const QSqlQuery& q) {
            const QString data = Sql::texto(q.value(9));
            if (!periodo.contem(data))
                return;
            Linha l;
            Movimento& m = l.movimento;
            m.cativo = Sql::texto(q.value(0)) == u"C";
            const Montante valor = Sql::montante(q.value(1));
            if (m.cativo)
                cativos += valor;
            else
                executado += valor.abs();
            l.ligado = Sql::inteiro(q.value(10)) != 0;
            // A linked row counts as activity but is not listed and does not move the balance, so
            // its other fields stay unfilled.
            if (l.ligado) {
                linhas.push_back(std::move(l));
                return;
            }
            m.data = data;
            m.valor = valor * sinalAfecta(Sql::texto(q.value(2)), 1);
            m.centroCusto = Sql::texto(q.value(3));
            m.folha = Sql::texto(q.value(4));
            m.documento = documento(q.value(5), q.value(6));
            m.aviso = aparaBrancos(Sql::texto(q.value(7)));
            if (!m.aviso.isEmpty())
                m.dataAviso = Sql::texto(q.value(8));
            linhas.push_back(std::move(l));
        });
        if (cativos + executado == Montante())
            continue;

        // Touches every row of the heading, including those outside the period or of another cost
        // centre.
        Sql::executa(db, actualiza, {conta});
        Rubrica rubrica;
        rubrica.codigo = codigo;
        rubrica.titulo = titulo;
        rubrica.orcamentado = orcamento(db, conta, c, controlo);
        // The balance opens at the budget and falls by each signed movement: 1000 with movements
        // of 300 and -50 gives 700, then 750.
        rubrica.saldo = rubrica.orcamentado;
        for (Linha& l : linhas) {
            if (l.ligado)
                continue;
            Movimento& m = l.movimento;
            (m.cativo ? rubrica.cativos : rubrica.executado) += m.valor;
            rubrica.saldo -= m.valor;
            m.saldo = rubrica.saldo;
            rubrica.movimentos.push_back(std::move(m));
        }
        r.push_back(std::move(rubrica));
    }
    t.commit();
    return r;
}

} // namespace ExtractoPlano
