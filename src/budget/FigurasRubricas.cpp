#include "budget/FigurasRubricas.h"

#include "budget/SelecaoMovimentos.h"
#include "core/Brancos.h"
#include "core/IndiceBytes.h"
#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/SemCaixa.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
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

QString chaveRubrica(const QString& rubrica) { return SemCaixa::minusculas(rubrica); }

QString chaveRubrica(const QString& rubrica, const QString& centroCusto)
{
    // U+0000 sorts before any character of a code.
    return chaveRubrica(rubrica) + QChar(u'\0') + S::centroNormalizado(centroCusto);
}

// The groups of the reads, one a heading's key and (by cost centre) trimmed
// centre. A heading is found by its key's bytes (the code folded as
// chaveRubrica folds it) and a centre by its own (trimmed and upper-cased as
// centroNormalizado makes it), each numbered the first time it is met; a
// row's group among its heading's is then found by the centre's number. No
// text is made for a row, only for a new heading, centre or spelling of a
// code. The engine hands the groups in its own order (a server's hash, in
// none): they are put in the order of their keys once, at the end.
class GruposFiguras {
public:
    GruposFiguras(bool porCentro, bool exacto) : porCentro_(porCentro), exacto_(exacto)
    {
        if (!porCentro_)
            nomesCentros_.push_back(QString());
    }

    // The row's group (code in column 0, cost centre in column 1), valid
    // until the next call.
    FigurasRubrica& operator()(const InstrucaoDirecta& q)
    {
        const QByteArrayView codigo = q.bytes(0);
        if (exacto_)
            chave(codigo, [](char c) { return c; }, [](const QString& t) { return t; });
        else
            chave(codigo, minuscula, [](const QString& t) { return chaveRubrica(t); });
        bool nova = false;
        const quint32 r = chaves_(chave_, nova);
        if (nova) {
            rubricas_.push_back({QString::fromUtf8(codigo), grafias_.size(), std::size_t(codigo.size()), -1});
            grafias_.append(codigo.data(), std::size_t(codigo.size()));
        }
        Rubrica& rubrica = rubricas_[r];
        int centro = 0;
        if (porCentro_) {
            chave(aparaBrancos(q.bytes(1)), maiuscula, [](const QString& t) { return S::centroNormalizado(t); });
            bool novo = false;
            centro = int(centros_(chave_, novo));
            if (novo)
                nomesCentros_.push_back(QString::fromUtf8(chave_.data(), qsizetype(chave_.size())));
        }
        for (int g = rubrica.primeiro; g >= 0; g = ligacoes_[std::size_t(g)].proximo) {
            if (ligacoes_[std::size_t(g)].centro == centro)
                return grupos_[std::size_t(g)];
        }
        const int g = int(grupos_.size());
        ligacoes_.push_back({centro, rubrica.primeiro});
        rubrica.primeiro = g;
        FigurasRubrica& f = grupos_.emplace_back();
        // The code as this row spells it (most often as the heading's first).
        const QByteArrayView primeira(grafias_.data() + rubrica.inicio, qsizetype(rubrica.tamanho));
        f.rubrica = codigo == primeira ? rubrica.codigo : QString::fromUtf8(codigo);
        f.centroCusto = nomesCentros_[std::size_t(centro)];
        return f;
    }

    // Every group, after the last row: the headings in the order of their
    // keys, each one's cost centres in theirs.
    std::vector<CentrosRubrica> lista()
    {
        const std::vector<quint32> ordem = chaves_.ordem();
        std::vector<quint32> posto(centros_.tamanho());
        {
            const std::vector<quint32> centros = centros_.ordem();
            for (std::size_t i = 0; i < centros.size(); ++i)
                posto[centros[i]] = quint32(i);
        }
        std::vector<CentrosRubrica> r;
        r.reserve(ordem.size());
        std::vector<int> deUma;
        for (const quint32 i : ordem) {
            deUma.clear();
            for (int g = rubricas_[i].primeiro; g >= 0; g = ligacoes_[std::size_t(g)].proximo)
                deUma.push_back(g);
            if (porCentro_) {
                std::sort(deUma.begin(), deUma.end(), [&](int a, int b) {
                    return posto[std::size_t(ligacoes_[std::size_t(a)].centro)] <
                           posto[std::size_t(ligacoes_[std::size_t(b)].centro)];
                });
            }
            const std::string_view k = chaves_[i];
            CentrosRubrica& c = r.emplace_back();
            c.chave = QString::fromUtf8(k.data(), qsizetype(k.size()));
            c.centros.reserve(deUma.size());
            for (const int g : deUma)
                c.centros.push_back(std::move(grupos_[std::size_t(g)]));
        }
        if (naoAscii_) {
            // UTF-8 bytes sort as the code points do; the keys' texts sort
            // as UTF-16, which differs past U+FFFF.
            std::sort(r.begin(), r.end(),
                      [](const CentrosRubrica& a, const CentrosRubrica& b) { return a.chave < b.chave; });
            const auto antes = [](const FigurasRubrica& a, const FigurasRubrica& b) {
                return a.centroCusto < b.centroCusto;
            };
            for (CentrosRubrica& rubrica : r)
                std::sort(rubrica.centros.begin(), rubrica.centros.end(), antes);
        }
        return r;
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
    struct Rubrica {
        QString codigo; // as its first row spells it, its bytes in grafias_
        std::size_t inicio = 0;
        std::size_t tamanho = 0;
        int primeiro = -1; // its last group met, in grupos_
    };
    struct Ligacao {
        int centro = 0;   // in nomesCentros_
        int proximo = -1; // the heading's group met before it
    };

    // An ASCII character of a code, folded as a heading's key folds it.
    static char minuscula(char c) { return char(SemCaixa::minuscula(char32_t(c))); }
    static char maiuscula(char c) { return c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c; }

    // The text's key in chave_: ASCII a byte at a time by `letra`, any other
    // text through `faz`, as the key's text is made.
    template <class Letra, class Faz>
    void chave(QByteArrayView b, Letra letra, Faz faz)
    {
        chave_.resize(std::size_t(b.size()));
        char* k = chave_.data();
        for (qsizetype i = 0; i < b.size(); ++i) {
            const char c = b[i];
            if (static_cast<unsigned char>(c) >= 0x80) {
                naoAscii_ = true;
                chave_ = faz(QString::fromUtf8(b)).toStdString();
                return;
            }
            k[i] = letra(c);
        }
    }

    bool porCentro_;
    bool exacto_;
    bool naoAscii_ = false;
    std::string chave_;
    std::string grafias_;
    IndiceBytes chaves_;
    IndiceBytes centros_;
    std::vector<Rubrica> rubricas_;      // by the number of their keys
    std::vector<QString> nomesCentros_;  // by the number of theirs
    std::vector<FigurasRubrica> grupos_; // as met
    std::vector<Ligacao> ligacoes_;      // beside grupos_
};

namespace {

// Joins to `juntas` the reads the options ask for, each row going into its
// group of `figuras` as the reads run.
void junta(LeiturasJuntas& juntas, GruposFiguras& figuras, const QString& dataInicial, const QString& dataFinal,
           const OpcoesFiguras& opcoes)
{
    const bool porCentro = opcoes.porCentroCusto;
    const bool exacto = opcoes.casoExacto;
    const bool ate = opcoes.orcamentoAte.has_value();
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
    juntas.junta(sql, parametros, [&figuras, n, ate](const InstrucaoDirecta& q) {
        FigurasRubrica& f = figuras(q);
        f.inicial += q.montante(n);
        f.reforcos += q.montante(n + 1);
        f.abates += q.montante(n + 2);
        if (ate) {
            f.inicialAte += q.montante(n + 3);
            f.reforcosAte += q.montante(n + 4);
            f.abatesAte += q.montante(n + 5);
            f.movimentosAte += int(q.inteiro(n + 6));
        }
    });
    if (!opcoes.execucao)
        return;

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
        juntas.junta(balanco, {dataInicial, dataInicial, dataInicial, dataInicial, dataFinal},
                     [&figuras, n](const InstrucaoDirecta& q) {
                         FigurasRubrica& f = figuras(q);
                         f.cativosAntes += q.montante(n);
                         f.cativos += q.montante(n + 1);
                         f.executadoAntes += q.montante(n + 2);
                         f.executado += q.montante(n + 3);
                     });
        return;
    }

    if (opcoes.soPago) {
        const QString pagos = QStringLiteral("SELECT %1%2, SUM(%3) FROM movfor WHERE rubrica IS NOT NULL "
                                             "AND data >= ? AND data <= ? AND %4 AND %5 GROUP BY %1%2")
                                  .arg(rubrica, grupo, S::valorAssinado(), S::processado(), S::pago());
        juntas.junta(pagos, {dataInicial, dataFinal},
                     [&figuras, n](const InstrucaoDirecta& q) { figuras(q).pago += q.montante(n); });
        return;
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
    juntas.junta(execucao, limites, [&figuras, n, documentos](const InstrucaoDirecta& q) {
        FigurasRubrica& f = figuras(q);
        f.cativos += q.montante(n);
        f.executado += q.montante(n + 1);
        f.pago += q.montante(n + 2);
        if (documentos)
            f.documentos += q.montante(n + 3);
    });
}

OpcoesFiguras porCentro(OpcoesFiguras opcoes)
{
    opcoes.porCentroCusto = true;
    return opcoes;
}

} // namespace

QMap<QString, FigurasRubrica> FigurasRubricas(QSqlDatabase& db, const QString& dataInicial,
                                              const QString& dataFinal, const OpcoesFiguras& opcoes)
{
    GruposFiguras figuras(opcoes.porCentroCusto, opcoes.casoExacto);
    LeiturasJuntas juntas(db);
    junta(juntas, figuras, dataInicial, dataFinal, opcoes);
    juntas.corre();
    return figuras.mapa();
}

FigurasPorCentroJuntas::FigurasPorCentroJuntas(LeiturasJuntas& juntas, const QString& dataInicial,
                                               const QString& dataFinal, const OpcoesFiguras& opcoes)
    : grupos_(std::make_unique<GruposFiguras>(true, opcoes.casoExacto))
{
    junta(juntas, *grupos_, dataInicial, dataFinal, porCentro(opcoes));
}

FigurasPorCentroJuntas::~FigurasPorCentroJuntas() = default;

std::vector<CentrosRubrica> FigurasPorCentroJuntas::lista() { return grupos_->lista(); }

std::vector<CentrosRubrica> FigurasRubricasPorCentro(QSqlDatabase& db, const QString& dataInicial,
                                                     const QString& dataFinal, const OpcoesFiguras& opcoes)
{
    LeiturasJuntas juntas(db);
    FigurasPorCentroJuntas figuras(juntas, dataInicial, dataFinal, opcoes);
    juntas.corre();
    return figuras.lista();
}

namespace {

// A heading's key against the code folded as chaveRubrica folds it, in the
// list's order (UTF-16), with no key made for an ASCII code: negative when the
// key sorts first.
int comparaChave(const QString& chave, QStringView codigo)
{
    const qsizetype n = std::min(chave.size(), codigo.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = codigo[i].unicode();
        if (u >= 0x80)
            return QStringView(chave).compare(chaveRubrica(codigo.toString()));
        const auto c = char16_t(SemCaixa::minuscula(u));
        if (chave[i].unicode() != c)
            return chave[i].unicode() < c ? -1 : 1;
    }
    return chave.size() < codigo.size() ? -1 : chave.size() > codigo.size() ? 1 : 0;
}

} // namespace

const CentrosRubrica* centrosDaRubrica(const std::vector<CentrosRubrica>& lista, QStringView codigo)
{
    const auto i = std::partition_point(lista.begin(), lista.end(),
                                        [&](const CentrosRubrica& r) { return comparaChave(r.chave, codigo) < 0; });
    return i != lista.end() && comparaChave(i->chave, codigo) == 0 ? &*i : nullptr;
}

const CentrosRubrica* centrosDaRubrica(const std::vector<CentrosRubrica>& lista, QStringView codigo,
                                       std::size_t& dica)
{
    if (dica < lista.size() && comparaChave(lista[dica].chave, codigo) == 0)
        return &lista[dica++];
    const CentrosRubrica* r = centrosDaRubrica(lista, codigo);
    if (r)
        dica = std::size_t(r - lista.data()) + 1;
    return r;
}
