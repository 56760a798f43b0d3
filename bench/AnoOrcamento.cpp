/*
 * Fills a SQLite year file with made-up but repeatable rows and hands out its path, keeping one
 * file for each number of movements asked for. A request goes through a static map: on a miss the
 * constructor creates the layout, opens the file, inserts everything in one transaction and closes
 * it again, so callers get a finished file and open it themselves. The rows come from generators
 * with fixed seeds, so two runs, or two builds of the same size, hold the same data. The server
 * address is made from that same file.
 */
#include "AnoOrcamento.h"
#include "AnoServidor.h"

#include "core/Esquema.h"
#include "core/HandleSqlite.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace AnoOrcamento {

namespace {

// A prepared insert run straight on the engine: the Qt layer would cost more
// than the engine itself for 200,000 rows.
class Insercao {
public:
    Insercao(sqlite3* h, const char* sql) : h_(h) { sqlite3_prepare_v2(h, sql, -1, &s_, nullptr); }
    // In the constructor below, the statements are declared after the connection, so they are
    // finalized before it closes.
    ~Insercao() { sqlite3_finalize(s_); }
    // A copy would finalize the same statement twice.
    Insercao(const Insercao&) = delete;
    Insercao& operator=(const Insercao&) = delete;

    // Binds the next placeholder, so the calls must follow the order of the question marks. A null
    // pointer becomes NULL, while "" stays an empty text. SQLITE_TRANSIENT makes SQLite take its
    // own copy, which lets the caller reuse one character buffer for row after row.
    Insercao& texto(const char* t)
    {
        if (t)
            sqlite3_bind_text(s_, ++n_, t, -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(s_, ++n_);
        return *this;
    }
    Insercao& inteiro(qint64 v)
    {
        sqlite3_bind_int64(s_, ++n_, v);
        return *this;
    }
    // Runs the row and rewinds for the next. The reset keeps the old bindings, so a row must bind
    // every placeholder again or it would inherit the previous row's value.
    void executa()
    {
        if (sqlite3_step(s_) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(h_));
        sqlite3_reset(s_);
        n_ = 0;
    }

private:
    sqlite3* h_;
    sqlite3_stmt* s_ = nullptr;
    int n_ = 0;
};

// Day d of the year (0 = 1 January) as "yyyy-mm-dd".
void data(int d, char (&saida)[32])
{
    static constexpr int Dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int mes = 0;
    // Takes off whole months until the rest falls inside one: 59 less 31 leaves 28, less 28 leaves
    // 0, which is 2026-03-01. The stop at index 11 keeps the table from being read past December.
    while (mes < 11 && d >= Dias[mes])
        d -= Dias[mes++];
    std::snprintf(saida, sizeof saida, "2026-%02d-%02d", mes + 1, d + 1);
}

// One year file: every situation, both kinds of commitment, links, cost
// centres null, blank and set, monthly budget control, each heading in the
// chart, and the suppliers' file.
struct Ano {
    // Declared before the path, which is built from it; the folder and the file in it go when the
    // Ano is destroyed.
    QTemporaryDir dir;
    QString caminho;

    explicit Ano(int movimentos) : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        Esquema::criaBaseDadosAno(caminho);
        Ligacao ligacao(caminho);
        QSqlDatabase& db = ligacao.db();
        // The engine handle of the same connection, so rows inserted through it and through
        // Sql::executa share one transaction.
        sqlite3* h = handleSqlite(db);
        std::vector<QByteArray> rubricas;
        for (int i = 0; i < Rubricas; ++i)
            rubricas.push_back(rubrica(i).toUtf8());
        // The order of the draws decides the data: one added, removed or moved changes every row
        // drawn after it.
        QRandomGenerator g(2026);
        static const char* const Centros[] = {nullptr, "", "CC1", "cc2", "CC3"};
        auto centro = [&g]() -> const char* { return Centros[g.bounded(5)]; };
        char dia[32];
        char folha[32];
        char numero[16];
        char fornecedor[16];

        Transacao t(db);
        Sql::executa(db, QStringLiteral("INSERT INTO configura (controlo) VALUES ('M')"));
        Insercao titulo(h, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES (?, ?, 'M')");
        for (int i = 0; i < Rubricas; ++i) {
            const QByteArray nome = QStringLiteral("Rubrica de movimento número %1").arg(i).toUtf8();
            titulo.texto(rubricas[size_t(i)].constData()).texto(nome.constData()).executa();
        }
        Insercao plano(h, "INSERT INTO movplano (conta, centrocusto, data, tipo, valor) VALUES (?, ?, ?, ?, ?)");
        for (int i = 0; i < Rubricas; ++i) {
            for (const char* tipo : {"I", "R", "A"}) {
                data(int(g.bounded(365)), dia);
                plano.texto(rubricas[size_t(i)].constData()).texto(centro()).texto(dia).texto(tipo);
                plano.inteiro(g.bounded(1, 1'000'000'000)).executa();
            }
        }
        // The supplier file of the movements' 500 codes, with names,
        // taxpayer numbers and the codes the supplier criteria choose by.
        Insercao ficha(h, "INSERT INTO fornecedor (CODIGO, NOME, MORADA, LOCAL, CodPost, CONTRIBUINTE, NIB, "
                          "SITUACAO, CCUSTO, FAMILIA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Sql::executa(db, QStringLiteral("INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES ('9500', 'Ponta Delgada')"));
        for (int f = 0; f < FornecedoresFicha; ++f) {
            std::snprintf(fornecedor, sizeof fornecedor, "%08d", f);
            const QByteArray nome = QStringLiteral("Fornecedor de Exemplo Número %1, Lda").arg(f).toUtf8();
            const QByteArray morada = QStringLiteral("Rua da Fábrica, %1").arg(f).toUtf8();
            char contribuinte[16];
            char nib[32];
            // The largest product, 498 or 499 times 7919, stays under the modulus, so each
            // supplier gets a number of its own: supplier 1 has 500007919.
            std::snprintf(contribuinte, sizeof contribuinte, "5%08d", (f * 7919) % 100000000);
            std::snprintf(nib, sizeof nib, "0035%017d", f);
            ficha.texto(fornecedor).texto(nome.constData()).texto(morada.constData()).texto("Ponta Delgada");
            ficha.texto("9500").texto(contribuinte).texto(nib).texto(f % 10 == 0 ? "I" : "A");
            ficha.texto(f % 3 == 0 ? "CC1" : "CC2").texto(f % 4 == 0 ? "F01" : "F02").executa();
        }
        Insercao mov(h, "INSERT INTO movfor (rubrica, situacao, tipo, afecta, natureza, valor, data, datafolha, "
                        "centrocusto, fornecedor, numero, CativoAutomatico, AvNum) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Insercao linha(h, "INSERT INTO movfolha (numfolha, datafolha, fornecedor, tipfact, numfact, datafact, "
                          "conta, centrocusto, afecta, valor, descv, natureza, aberto) "
                          "VALUES (?, ?, ?, 'FT', ?, ?, ?, ?, ?, ?, ?, 'F', ?)");
        char numeroFolha[16];
        // A receipt for one processed line in seven, the Treasury's for one in
        // seventy: what the receipts window finds recorded.
        Insercao recibo(h, "INSERT INTO recibos (numrecibo, fornecedor, numfolha, rubrica, valor, nomefor) "
                           "VALUES (?, ?, ?, ?, ?, ?)");
        Insercao liga(h, "INSERT INTO ligacao (reqnum, fornecedor, facttipo, facnum, valoratrib) "
                         "VALUES (?, ?, 'FT', '1', 10000)");
        for (int i = 0; i < movimentos; ++i) {
            // Half the movements are P, a tenth A, a tenth T and three tenths C.
            const int sorte = int(g.bounded(100));
            const char* situacao = sorte < 50 ? "P" : sorte < 60 ? "A" : sorte < 70 ? "T" : "C";
            const bool cativo = *situacao == 'C';
            // The draw happens only for a C movement, so rows do not all use the same number of
            // draws.
            const bool requisicao = cativo && g.bounded(5) < 3;
            const bool salario = !requisicao && g.bounded(10) == 0;
            const bool emFolha = *situacao == 'P' || *situacao == 'T';
            const int d = int(g.bounded(350));
            data(d, dia);
            // At most 349 + 14 = 363, which is 30 December: the sheet's date never leaves the
            // year.
            const int diaFolha = d + int(g.bounded(15));
            data(diaFolha, folha);
            std::snprintf(numero, sizeof numero, "%010d", i);
            std::snprintf(fornecedor, sizeof fornecedor, "%08d", int(g.bounded(500)));
            const int rubricaLinha = int(g.bounded(Rubricas));
            mov.texto(rubricas[size_t(rubricaLinha)].constData()).texto(situacao);
            mov.texto(requisicao ? "RE" : salario ? "OR" : "FT");
            // The second draw is made only when the first misses: about 10% are "-", 4.5% "N" and
            // the rest "+".
            const char* afecta = g.bounded(10) == 0 ? "-" : g.bounded(20) == 0 ? "N" : "+";
            mov.texto(afecta);
            mov.texto(requisicao ? "R" : salario ? "O" : "F");
            const qint64 valor = g.bounded(1, 50'000'000);
            // Drawn once and kept, so that the movement and its sheet line carry the same cost
            // centre.
            const char* centroLinha = centro();
            mov.inteiro(valor).texto(dia).texto(emFolha ? folha : nullptr).texto(centroLinha);
            mov.texto(fornecedor).texto(numero).inteiro(cativo && !requisicao ? 1 : 0);
            mov.texto(*situacao == 'P' && g.bounded(2) == 0 ? "00001" : nullptr).executa();
            // A processed supplier document is a line of a sheet: four
            // sheets a day, one line in five with a withholding, one sheet in
            // ten still open.
            if (*situacao == 'P' && !salario) {
                // Four numbers to a day, with no overlap between days, so a sheet has a single
                // date: day 10 and i = 7 give 43.
                std::snprintf(numeroFolha, sizeof numeroFolha, "%010d", diaFolha * 4 + i % 4);
                linha.texto(numeroFolha).texto(folha).texto(fornecedor).texto(numero).texto(dia);
                linha.texto(rubricas[size_t(rubricaLinha)].constData()).texto(centroLinha).texto(afecta);
                linha.inteiro(valor);
                if (i % 5 == 0)
                    linha.inteiro(valor / 10);
                else
                    linha.texto(nullptr);
                // Worked out from the sheet's number, not drawn, so all lines of a sheet agree on
                // whether it is open.
                linha.texto((diaFolha * 4 + i % 4) % 10 == 0 ? "S" : "N").executa();
                if (i % 7 == 0) {
                    const bool tesouraria = i % 70 == 0;
                    recibo.texto(numero).texto(tesouraria ? "TESOU" : fornecedor).texto(numeroFolha);
                    recibo.texto(rubricas[size_t(rubricaLinha)].constData()).inteiro(valor);
                    recibo.texto(tesouraria ? "O Tesoureiro da Fazenda Pública de Ponta Delgada" : "Fornecedor")
                        .executa();
                }
            }
            // The link carries the requisition's own number, by which queries match it to the
            // movement.
            if (requisicao && g.bounded(5) == 0)
                liga.texto(numero).texto(fornecedor).executa();
        }
        // Budget movements that grow with the year, one to twenty movements,
        // from a generator of their own: the rows above stay as they were.
        QRandomGenerator o(movimentos);
        static const char* const Tipos[] = {"I", "R", "A", "R"};
        Insercao orcamento(h, "INSERT INTO movplano (conta, centrocusto, data, tipo, valor, reposicao, observacoes) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)");
        // 200,000 movements give 10,000 rows here; fewer than 20 give none.
        for (int i = 0; i < movimentos / 20; ++i) {
            const char* tipo = Tipos[o.bounded(4)];
            data(int(o.bounded(365)), dia);
            orcamento.texto(rubricas[size_t(o.bounded(Rubricas))].constData());
            orcamento.texto(Centros[o.bounded(5)]).texto(dia).texto(tipo).inteiro(o.bounded(1, 100'000'000));
            orcamento.inteiro(*tipo == 'R' && o.bounded(4) == 0 ? 1 : 0);
            orcamento.texto(o.bounded(8) == 0 ? "Transferência de verba" : nullptr).executa();
        }
        t.commit();
    }
};

// A size not seen before gets a null entry, which the caller fills. References into a std::map
// survive later insertions.
std::unique_ptr<Ano>& guardado(int movimentos)
{
    static std::map<int, std::unique_ptr<Ano>> anos;
    return anos[movimentos];
}

} // namespace

QString rubrica(int i)
{
    // Heading 1234 is "01.04.02.010114.B": 1 + 1234 / 400 = 4, 1 + 61 % 20 = 2, 1234 % 20 = 14,
    // and 1234 % 3 = 1 gives B. The three numbers alone identify i, so no code repeats.
    return QStringLiteral("01.%1.%2.0101%3.%4")
        .arg(1 + i / 400, 2, 10, QChar(u'0'))
        .arg(1 + (i / 20) % 20, 2, 10, QChar(u'0'))
        .arg(i % 20, 2, 10, QChar(u'0'))
        .arg(QChar(u'A' + i % 3));
}

const QString& rubricaMedida()
{
    static const QString r = rubrica(1234);
    return r;
}

// The reference lives as long as its Ano: after refaz(), ask again for the default year's path.
const QString& caminho(int movimentos)
{
    std::unique_ptr<Ano>& a = guardado(movimentos);
    if (!a)
        a = std::make_unique<Ano>(movimentos);
    return a->caminho;
}

const QString& endereco(int movimentos)
{
    // The size is part of the name because copia() looks databases up by name alone. A server must
    // be configured before this is called.
    return AnoServidor::copia(caminho(movimentos), QStringLiteral("publ_bench_orcamento_%1").arg(movimentos));
}

// The new year is built in full before the old one and its folder are dropped. Other sizes, and a
// server copy already made, stay as they are.
void refaz() { guardado(Movimentos) = std::make_unique<Ano>(Movimentos); }

} // namespace AnoOrcamento
