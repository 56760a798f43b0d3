#include "budget/FigurasRubricas.h"

#include "budget/SelecaoMovimentos.h"
#include "core/InstrucaoDirecta.h"
#include "core/TextosRepetidos.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace S = SelecaoMovimentos;

FigurasRubrica& FigurasRubrica::operator+=(const FigurasRubrica& outra)
{
    inicial += outra.inicial;
    reforcos += outra.reforcos;
    abates += outra.abates;
    cativos += outra.cativos;
    executado += outra.executado;
    pago += outra.pago;
    cativosAntes += outra.cativosAntes;
    executadoAntes += outra.executadoAntes;
    inicialAte += outra.inicialAte;
    reforcosAte += outra.reforcosAte;
    abatesAte += outra.abatesAte;
    movimentosAte += outra.movimentosAte;
    documentos += outra.documentos;
    return *this;
}

namespace {

// A character of a code as a heading's key holds it: A to Z folded to lower
// case, any other as it is.
char16_t dobra(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

} // namespace

QString chaveRubrica(const QString& rubrica)
{
    QString r = rubrica;
    for (QChar& c : r)
        c = QChar(dobra(c.unicode()));
    return r;
}

QString chaveRubrica(const QString& rubrica, const QString& centroCusto)
{
    // U+0000 sorts before any character of a code.
    return chaveRubrica(rubrica) + QChar(u'\0') + S::centroNormalizado(centroCusto);
}

namespace {

// The groups of the reads, one a heading's key and (by cost centre) trimmed
// centre, put in the order of their keys once, at the end. A code or centre
// met before is found by the row's bytes, its texts not made again. The
// engine hands the groups in its own order (a server's hash, in none): the
// headings alone are sorted, one for several groups, where putting every
// group in its place as it came would compare keys many times over.
class Grupos {
public:
    Grupos(bool porCentro, bool exacto) : porCentro_(porCentro), exacto_(exacto) {}

    // The row's group (code in column 0, cost centre in column 1), valid
    // until the next call.
    FigurasRubrica& operator()(const InstrucaoDirecta& q)
    {
        const Codigo& codigo = porBytes(codigos_, q, 0, [this](const QString& texto) {
            const QString chave = exacto_ ? texto : chaveRubrica(texto);
            auto i = indices_.constFind(chave);
            if (i == indices_.cend()) {
                i = indices_.insert(chave, int(rubricas_.size()));
                rubricas_.push_back({chave, {}});
            }
            return Codigo{texto, *i};
        });
        const QString centro =
            porCentro_ ? porBytes(centros_, q, 1, [](const QString& t) { return S::centroNormalizado(t); }) : QString();
        std::vector<FigurasRubrica>& grupos = rubricas_[std::size_t(codigo.rubrica)].centros;
        for (FigurasRubrica& f : grupos) {
            if (f.centroCusto == centro)
                return f;
        }
        FigurasRubrica& f = grupos.emplace_back();
        f.rubrica = codigo.texto;
        f.centroCusto = centro;
        return f;
    }

    // Every group, after the last row: the headings in the order of their
    // keys, each one's cost centres in theirs, put in order where they lie.
    std::vector<CentrosRubrica> lista()
    {
        const auto antes = [](const CentrosRubrica& a, const CentrosRubrica& b) { return a.chave < b.chave; };
        if (!std::is_sorted(rubricas_.begin(), rubricas_.end(), antes))
            std::sort(rubricas_.begin(), rubricas_.end(), antes);
        if (porCentro_) {
            for (CentrosRubrica& rubrica : rubricas_)
                std::sort(rubrica.centros.begin(), rubrica.centros.end(),
                          [](const FigurasRubrica& a, const FigurasRubrica& b) { return a.centroCusto < b.centroCusto; });
        }
        return std::move(rubricas_);
    }

    // The same as a map: in the keys' order every entry goes in after the last.
    QMap<QString, FigurasRubrica> mapa()
    {
        QMap<QString, FigurasRubrica> r;
        for (CentrosRubrica& rubrica : lista()) {
            if (!porCentro_) {
                r.insert(r.cend(), rubrica.chave, rubrica.centros.front());
                continue;
            }
            for (const FigurasRubrica& f : rubrica.centros)
                r.insert(r.cend(), rubrica.chave + QChar(u'\0') + f.centroCusto, f);
        }
        return r;
    }

private:
    struct Codigo {
        QString texto;
        int rubrica = 0;
    };
    bool porCentro_;
    bool exacto_;
    QHash<QByteArray, Codigo> codigos_;
    QHash<QByteArray, QString> centros_;
    QHash<QString, int> indices_;
    std::vector<CentrosRubrica> rubricas_; // each one's cost centres as met
};

// Every group of the reads the options ask for, grouped as they say.
Grupos le(QSqlDatabase& db, const QString& dataInicial, const QString& dataFinal, const OpcoesFiguras& opcoes)
{
    const bool porCentro = opcoes.porCentroCusto;
    const bool exacto = opcoes.casoExacto;
    Grupos figuras(porCentro, exacto);
    // The grouped statements give the cost centre as their second column.
    const int n = porCentro ? 2 : 1;
    const QString grupo = porCentro ? QStringLiteral(", centrocusto") : QString();
    // Compared with regard to case, the code is grouped as a plain text and
    // selected as it is grouped (the server takes no column beside it).
    const QString conta = exacto ? S::exacto(QStringLiteral("conta")) : QStringLiteral("conta");
    const QString rubrica = exacto ? S::exacto(QStringLiteral("rubrica")) : QStringLiteral("rubrica");

    // Grouped as the per-heading sums select: codes equal without regard to
    // case are one heading (and cost centres equal once trimmed, one centre).
    // The type's letter compares without regard to case, as the column does,
    // by a prefix LIKE: on the file it costs less than upper-casing the
    // letter, and the three tests a row would otherwise cost more than the
    // read itself.
    const auto tipo = [](char letra) { return QStringLiteral("tipo LIKE '%1%'").arg(QChar::fromLatin1(letra)); };
    QString sql = QStringLiteral("SELECT %5%1, SUM(CASE WHEN %2 THEN valor END), "
                                 "SUM(CASE WHEN %3 THEN valor END), SUM(CASE WHEN %4 THEN valor END)")
                      .arg(grupo, tipo('I'), tipo('R'), tipo('A'), conta);
    QVariantList parametros;
    if (opcoes.orcamentoAte) {
        // The day's test once a row, in a flag the sums read; a day that is
        // not one is no day up to the last (as below).
        sql += QStringLiteral(", SUM(CASE WHEN ate AND %1 THEN valor END), SUM(CASE WHEN ate AND %2 THEN valor END), "
                              "SUM(CASE WHEN ate AND %3 THEN valor END), COUNT(CASE WHEN ate THEN 1 END) "
                              "FROM (SELECT conta, centrocusto, data, tipo, valor, "
                              "data <= ? AND date(data, '+0 days') = data AS ate FROM movplano) AS m")
                   .arg(tipo('I'), tipo('R'), tipo('A'));
        parametros << *opcoes.orcamentoAte;
    } else {
        sql += QStringLiteral(" FROM movplano");
    }
    sql += QStringLiteral(" WHERE conta IS NOT NULL");
    if (opcoes.periodoOrcamento) {
        sql += QStringLiteral(" AND data >= ? AND data <= ?");
        parametros << opcoes.periodoOrcamento->first << opcoes.periodoOrcamento->second;
    }
    sql += QStringLiteral(" GROUP BY ") + conta + grupo;
    // Read on the engine's handle: a year's groups are thousands of rows.
    InstrucaoDirecta::percorre(db, sql, parametros, [&](const InstrucaoDirecta& q) {
        FigurasRubrica& f = figuras(q);
        f.inicial += q.montante(n);
        f.reforcos += q.montante(n + 1);
        f.abates += q.montante(n + 2);
        if (opcoes.orcamentoAte) {
            f.inicialAte += q.montante(n + 3);
            f.reforcosAte += q.montante(n + 4);
            f.abatesAte += q.montante(n + 5);
            f.movimentosAte += int(q.inteiro(n + 6));
        }
    });
    if (!opcoes.execucao)
        return figuras;

    if (opcoes.balanco) {
        // Each row's sign, kind and day once, in the inner select; its
        // LIMIT keeps SQLite from merging it into the outer one, which would
        // work the day out again in every sum. A day that is not one leaves
        // the row out: moved by no days, date() carries an overflowing day
        // into the next month or refuses the text.
        const QString balanco =
            QStringLiteral("SELECT rubrica%1, "
                           "SUM(CASE WHEN cativo AND dia < ? THEN v END), SUM(CASE WHEN cativo AND dia >= ? THEN v END), "
                           "SUM(CASE WHEN NOT cativo AND dia < ? THEN v END), "
                           "SUM(CASE WHEN NOT cativo AND dia >= ? THEN v END) "
                           "FROM (SELECT rubrica, centrocusto, %3 = 'C' AS cativo, "
                           "CASE WHEN afecta = '-' THEN -valor ELSE valor END AS v, "
                           "CASE WHEN %3 = 'C' THEN data "
                           "ELSE coalesce(nullif(trim(datafolha), ''), data) END AS dia "
                           "FROM movfor WHERE rubrica IS NOT NULL "
                           "AND %4 AND NOT %2%5) AS m "
                           "WHERE dia <= ? AND date(dia, '+0 days') = dia GROUP BY rubrica%1")
                .arg(grupo, S::ligado(), S::exacto(QStringLiteral("situacao")), S::processadoOuCativo(),
                     S::semFusao());
        InstrucaoDirecta::percorre(db, balanco, {dataInicial, dataInicial, dataInicial, dataInicial, dataFinal},
                                   [&](const InstrucaoDirecta& q) {
                                       FigurasRubrica& f = figuras(q);
                                       f.cativosAntes += q.montante(n);
                                       f.cativos += q.montante(n + 1);
                                       f.executadoAntes += q.montante(n + 2);
                                       f.executado += q.montante(n + 3);
                                   });
        return figuras;
    }

    if (opcoes.soPago) {
        const QString pagos = QStringLiteral("SELECT %1%2, SUM(%3) FROM movfor WHERE rubrica IS NOT NULL "
                                             "AND data >= ? AND data <= ? AND %4 AND %5 GROUP BY %1%2")
                                  .arg(rubrica, grupo, S::valorAssinado(), S::processado(), S::pago());
        InstrucaoDirecta::percorre(db, pagos, {dataInicial, dataFinal},
                                   [&](const InstrucaoDirecta& q) { figuras(q).pago += q.montante(n); });
        return figuras;
    }

    // Without documents at any date the window bounds the read itself.
    const bool documentos = opcoes.documentos;
    const QString janela = documentos ? QStringLiteral("data >= ? AND data <= ? AND ") : QString();
    QString execucao =
        QStringLiteral("SELECT %8%6, "
                       "SUM(CASE WHEN %7%1 AND NOT %2 THEN valor END), "
                       "SUM(CASE WHEN %7%3 AND NOT %2 THEN %4 END), "
                       "SUM(CASE WHEN %7%3 AND %5 THEN %4 END)")
            .arg(S::cativo(), S::ligado(), S::processado(), S::valorAssinado(), S::pago(), grupo, janela, rubrica);
    QVariantList limites{dataInicial, dataFinal};
    if (documentos) {
        execucao += QStringLiteral(", SUM(CASE WHEN %1 THEN %2 END) FROM movfor WHERE rubrica IS NOT NULL "
                                   "GROUP BY %3%4")
                        .arg(S::processadoOuCativo(), S::valorDocumento(), rubrica, grupo);
        limites += limites + limites;
    } else {
        execucao += QStringLiteral(" FROM movfor WHERE rubrica IS NOT NULL AND data >= ? AND data <= ? "
                                   "GROUP BY %1%2")
                        .arg(rubrica, grupo);
    }
    InstrucaoDirecta::percorre(db, execucao, limites, [&](const InstrucaoDirecta& q) {
        FigurasRubrica& f = figuras(q);
        f.cativos += q.montante(n);
        f.executado += q.montante(n + 1);
        f.pago += q.montante(n + 2);
        if (documentos)
            f.documentos += q.montante(n + 3);
    });
    return figuras;
}

} // namespace

QMap<QString, FigurasRubrica> FigurasRubricas(QSqlDatabase& db, const QString& dataInicial,
                                              const QString& dataFinal, const OpcoesFiguras& opcoes)
{
    return le(db, dataInicial, dataFinal, opcoes).mapa();
}

std::vector<CentrosRubrica> FigurasRubricasPorCentro(QSqlDatabase& db, const QString& dataInicial,
                                                     const QString& dataFinal, const OpcoesFiguras& opcoes)
{
    OpcoesFiguras porCentro = opcoes;
    porCentro.porCentroCusto = true;
    return le(db, dataInicial, dataFinal, porCentro).lista();
}

const CentrosRubrica* centrosDaRubrica(const std::vector<CentrosRubrica>& lista, QStringView codigo)
{
    // The key against the code folded as chaveRubrica folds it, with no key
    // made: negative when the key sorts first.
    const auto compara = [codigo](const QString& chave) {
        const qsizetype n = std::min(chave.size(), codigo.size());
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = dobra(codigo[i].unicode());
            if (chave[i].unicode() != c)
                return chave[i].unicode() < c ? -1 : 1;
        }
        return chave.size() < codigo.size() ? -1 : chave.size() > codigo.size() ? 1 : 0;
    };
    const auto i = std::partition_point(lista.begin(), lista.end(),
                                        [&](const CentrosRubrica& r) { return compara(r.chave) < 0; });
    return i != lista.end() && compara(i->chave) == 0 ? &*i : nullptr;
}
