#include "planlistings/ExtractoPlano.h"

#include "ledger/Periodo.h"

#include "budget/ControloOrcamento.h"
#include "budget/FigurasRubricas.h"
#include "budget/PeriodosOrcamento.h"
#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/Configuracao.h"
#include "core/InstrucaoDirecta.h"
#include "core/SinalAfecta.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QHash>
#include <QStringList>
#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace S = SelecaoMovimentos;

namespace ExtractoPlano {

namespace {

struct Faixa {
    QString inicial;
    QString final;

    bool contem(const QString& codigo) const
    {
        const QString c = codigo.toUpper();
        return QString::compare(c.left(inicial.size()), inicial, Qt::CaseSensitive) >= 0 &&
               QString::compare(c.left(final.size()), final, Qt::CaseSensitive) <= 0;
    }
};

// The commitments and processed documents of the headings from the first
// code to the last (as the database compares codes) and of the cost centre,
// dated in the period (a date that is no real day, moved by no days, comes
// out changed or Null), by heading, then movement date, then as stored.
QString sqlMovimentos(bool filtraCentro)
{
    QString sql = QStringLiteral("SELECT rubrica, situacao, valor, afecta, centrocusto, folhanum, tipo, numero, AvNum, "
                                 "AvDat, movimento, ligado FROM (SELECT rowid AS linha, rubrica, situacao, valor, afecta, "
                                 "centrocusto, folhanum, tipo, numero, AvNum, AvDat, "
                                 "CASE WHEN length(datafolha) > 0 THEN datafolha ELSE data END AS movimento, %1 AS ligado "
                                 "FROM movfor WHERE rubrica >= ? AND rubrica <= ? "
                                 "AND (%2 OR movfor.situacao || '' = 'C')")
                      .arg(S::ligado(), S::processado());
    if (filtraCentro)
        sql += QStringLiteral(" AND ucase(trim(centrocusto)) = ?");
    return sql + QStringLiteral(") AS m WHERE movimento >= ? AND movimento <= ? "
                                "AND date(movimento, '+0 days') = movimento ORDER BY rubrica, movimento, linha");
}

struct Linha {
    Movimento movimento;
    bool ligado = false;
};

const std::vector<std::size_t>& semDestino()
{
    static const std::vector<std::size_t> nenhum;
    return nenhum;
}

// The place of the start month's control period among the year's (0 the
// first); none when the control code gives no periods or the start month is
// none of the twelve.
std::optional<int> periodoInicial(const Criterios& c, const QString& controlo)
{
    const int mesInicial = c.dataInicial.mid(5, 2).toInt();
    const int meses = mesesPorPeriodo(controlo);
    if (meses == 0 || mesInicial < 1 || mesInicial > 12)
        return std::nullopt;
    return (mesInicial - 1) / meses;
}

// The budget from the start month's control period to the end month's: what
// the start month's period has (its quota and what the periods before it
// left, as VeOrcamentoSaldo answers it), plus one quota for each later
// period, from the heading's allocation and months read for every heading.
Montante orcamento(Montante dotacao, const MesesRubrica& movimentos, const Criterios& c, const QString& controlo)
{
    const Montante quota = quotaPeriodo(dotacao, controlo);
    const std::optional<int> inicial = periodoInicial(c, controlo);
    if (!inicial)
        return quota;
    const int meses = mesesPorPeriodo(controlo);
    Montante r = periodosOrcamento(quota, meses, movimentos).at(std::size_t(*inicial)).orcamentado;
    const int seguintes = (c.dataFinal.mid(5, 2).toInt() - 1) / meses - *inicial;
    if (seguintes > 0)
        r += quota * seguintes;
    return r;
}

// Each heading's movement dates written into TempData, one statement for up
// to Lote headings (on a server a statement a heading was a round trip a
// heading). One text whatever the count: the places left over hold Null,
// which no code equals.
void escreveDatas(QSqlDatabase& db, const QStringList& contas)
{
    constexpr qsizetype Lote = 100;
    static const QString sql = QStringLiteral("UPDATE movfor SET TempData = CASE WHEN length(datafolha) > 0 "
                                              "THEN datafolha ELSE data END WHERE rubrica IN (%1)")
                                   .arg(QStringList(Lote, QStringLiteral("?")).join(u','));
    for (qsizetype i = 0; i < contas.size(); i += Lote) {
        InstrucaoDirecta q(db, sql);
        for (qsizetype j = i; j < i + Lote; ++j) {
            if (j < contas.size())
                q.liga(contas[j]);
            else
                q.ligaNulo();
        }
        q.executa();
    }
}

} // namespace

std::vector<Rubrica> rubricas(QSqlDatabase& db, const Criterios& criterios)
{
    Criterios c = criterios;
    c.centroCusto = S::centroNormalizado(c.centroCusto);
    const Faixa faixa{aparaBrancos(c.rubricaInicial).toUpper(), aparaBrancos(c.rubricaFinal).toUpper()};

    // The dates written are those of the rows read: one transaction.
    Transacao t(db);
    const QString controlo = Configuracao::controlo(db);
    std::vector<Rubrica> r;
    struct Plano {
        QString codigo;
        QString titulo;
        QString conta; // trimmed
        std::vector<Linha> linhas;
        Montante cativos;
        Montante executado;
    };
    std::vector<Plano> plano;
    Sql::percorre(db, QStringLiteral("SELECT codigo, titulo FROM plano WHERE ucase(tipoconta) = 'M' ORDER BY codigo"),
                  {}, [&](const QSqlQuery& q) {
                      const QString codigo = Sql::texto(q.value(0));
                      if (faixa.contem(codigo))
                          plano.push_back({codigo, Sql::texto(q.value(1)), aparaBrancos(codigo), {}, {}, {}});
                  });
    if (plano.empty() || !Periodo::eData(c.dataInicial) || !Periodo::eData(c.dataFinal))
        return r;

    // Every heading's rows in one read over the range of their codes, each
    // row given to the headings of its code as the database compares codes.
    QHash<QString, std::vector<std::size_t>> porChave;
    QString primeira;
    QString ultima;
    for (std::size_t i = 0; i < plano.size(); ++i) {
        QString chave = chaveRubrica(plano[i].conta);
        if (i == 0 || chave < primeira)
            primeira = chave;
        if (i == 0 || chave > ultima)
            ultima = chave;
        porChave[chave].push_back(i);
    }
    QVariantList parametros{primeira, ultima};
    if (!c.centroCusto.isEmpty())
        parametros << c.centroCusto;
    parametros << c.dataInicial << c.dataFinal;
    QString anterior;
    const std::vector<std::size_t>* destino = nullptr;
    // Straight on the engine's handle: Qt's path would cost as much again as
    // the engine's own read of a wide range.
    InstrucaoDirecta q(db, sqlMovimentos(!c.centroCusto.isEmpty()));
    for (const QVariant& v : parametros)
        q.liga(v);
    while (q.proxima()) {
        const QString rubrica = q.texto(0);
        if (destino == nullptr || rubrica != anterior) {
            anterior = rubrica;
            const auto i = porChave.constFind(chaveRubrica(rubrica));
            destino = i == porChave.cend() ? &semDestino() : &*i;
        }
        if (destino->empty())
            continue;
        Linha l;
        Movimento& m = l.movimento;
        m.cativo = q.texto(1) == u"C";
        const Montante valor = q.montante(2);
        l.ligado = q.inteiro(11) != 0;
        if (!l.ligado) {
            m.data = q.texto(10);
            m.valor = valor * sinalAfecta(q.texto(3), 1);
            m.centroCusto = q.texto(4);
            m.folha = q.texto(5);
            // Both values hold a text: a missing type or number leaves the
            // document out.
            if (!q.nulo(6) && !q.nulo(7))
                m.documento = q.texto(6) + u' ' + q.texto(7);
            m.aviso = aparaBrancos(q.texto(8));
            if (!m.aviso.isEmpty())
                m.dataAviso = q.texto(9);
        }
        for (std::size_t i : *destino) {
            Plano& p = plano[i];
            if (m.cativo)
                p.cativos += valor;
            else
                p.executado += valor.abs();
            if (!l.ligado)
                p.linhas.push_back(l);
        }
    }

    // The budgets of every heading of the range, in two grouped reads.
    const QHash<QString, Montante> dotacoes = DotacoesRubricas(db, primeira, ultima, c.centroCusto);
    // A period's budget carries what the periods before it left: the months
    // are read only when the statement starts after the year's first period.
    const QMap<QString, MesesRubrica> meses = periodoInicial(c, controlo).value_or(0) > 0
                                                  ? LeMesesRubricas(db, primeira, ultima, c.centroCusto)
                                                  : QMap<QString, MesesRubrica>();
    QStringList comDatas; // the headings whose dates are written
    for (Plano& p : plano) {
        if (p.cativos + p.executado == Montante())
            continue;
        comDatas << p.conta;
        const QString chave = chaveRubrica(p.conta);
        Rubrica rubrica;
        rubrica.codigo = p.codigo;
        rubrica.titulo = p.titulo;
        rubrica.orcamentado = orcamento(dotacoes.value(chave), meses.value(chave), c, controlo);
        rubrica.saldo = rubrica.orcamentado;
        rubrica.movimentos.reserve(p.linhas.size());
        for (Linha& l : p.linhas) {
            Movimento& m = l.movimento;
            (m.cativo ? rubrica.cativos : rubrica.executado) += m.valor;
            rubrica.saldo -= m.valor;
            m.saldo = rubrica.saldo;
            rubrica.movimentos.push_back(std::move(m));
        }
        r.push_back(std::move(rubrica));
    }
    escreveDatas(db, comDatas);
    t.commit();
    return r;
}

} // namespace ExtractoPlano
