// Every rule that stores a date checks it is a real "yyyy-mm-dd" day,
// whatever the window did, and refuses it with the message its window gives.
#include "BaseTeste.h"

#include "budget/LancamentoOrcamento.h"
#include "budget/ReparticaoOrcamento.h"
#include "budget/TransferenciaVerbas.h"
#include "commitments/CativosManuais.h"
#include "core/Sql.h"
#include "core/ValoresSessao.h"
#include "documents/LancamentoDocumento.h"

#include <functional>

namespace {

class DatasDasRegras : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        sessao.ano = "2026";
        sessao.codUtilizador = "01";
        sessao.cativos = true;
    }
    QSqlDatabase* db = nullptr;
    ValoresSessao sessao;
};

// One row of the test table: a rule's name for failure output, the call that runs it and the
// refusal expected for a bad date.
struct Regra {
    const char* nome;
    // Stores with the date given; the refusal's message, "" when stored.
    std::function<QString(QSqlDatabase&, const ValoresSessao&, const QString&)> grava;
    // Held as UTF-8 bytes because of the accents, so it goes through QString::fromUtf8 before
    // being compared.
    const char* mensagem;
};

} // namespace

// Runs five rules with six bad dates and one real one, 35 calls in all on the same database, then
// checks that none of them left a row behind.
TEST_F(DatasDasRegras, SoUmDiaVerdadeiroPassa)
{
    const Montante cem = Montante::deUnidades(100);
    const Regra regras[] = {
        {"lançamento do orçamento",
         [&](QSqlDatabase& d, const ValoresSessao& s, const QString& data) {
             // The result holds a value when the rule refuses; an empty one becomes "", which
             // matches none of the expected messages.
             const auto r = LancamentoOrcamento::grava(d, {data, "01.01", "R", cem}, ReparticaoOrcamento(cem), s);
             return r ? r->mensagem : QString();
         },
         "Data inválida ! "},
        {"transferência",
         [&](QSqlDatabase& d, const ValoresSessao& s, const QString& data) {
             // Just the date and amount are filled in. The expected message therefore appears only
             // if the date is checked before the fields left at their defaults.
             TransferenciaVerbas t;
             t.data = data;
             t.valor = cem;
             const auto r = t.transfere(d, s);
             return r ? r->mensagem : QString();
         },
         "Ano Inválido para a Transferência"},
        {"cativo manual",
         [&](QSqlDatabase& d, const ValoresSessao& s, const QString& data) {
             CativosManuais::Cativo c;
             c.data = data;
             return CativosManuais::adiciona(d, c, s).veredicto.mensagem;
         },
         "Tem que Introduzir uma Data de Lançamento Válida!"},
        {"data do documento",
         [&](QSqlDatabase& d, const ValoresSessao& s, const QString& data) {
             // Nothing but the date is set, so this also fixes the order: the date has to be
             // refused before the missing supplier, number or amount.
             DocumentoFornecedor doc;
             doc.data = data;
             const auto r = LancamentoDocumento::lanca(d, doc, s);
             return r ? r->mensagem : QString();
         },
         "Tem que Introduzir uma Data de Lançamento Válida!"},
        {"data alternativa do documento",
         [&](QSqlDatabase& d, const ValoresSessao& s, const QString& data) {
             DocumentoFornecedor doc;
             // The main date is a real day and the fields below are merely non-empty, so that the
             // earlier checks pass and the refusal comes from the alternative date.
             doc.data = "2026-03-10";
             doc.tipo = doc.fornecedor = doc.rubrica = doc.centroCusto = doc.cambio = doc.numero = "X";
             doc.valor = doc.valorFinal = cem;
             doc.usaDataAlternativa = true;
             doc.dataAlternativa = data;
             const auto r = LancamentoDocumento::lanca(d, doc, s);
             return r ? r->mensagem : QString();
         },
         "Tem que introduzir a data para a folha de pagamento!"},
    };
    // Each text fails in its own way: a day February lacks, a year alone, month and day without
    // leading zeros, month 13, day-first order, and no text at all.
    const char* datas[] = {"2026-02-30", "2026", "2026-2-3", "2026-13-01", "10-03-2026", ""};
    for (const Regra& r : regras) {
        for (const char* data : datas) {
            // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every failing
            // pair by rule name and date.
            EXPECT_EQ(r.grava(*db, sessao, data), QString::fromUtf8(r.mensagem)) << r.nome << " " << data;
        }
        // A real day passes this check (and stops at a later one).
        EXPECT_NE(r.grava(*db, sessao, "2026-02-28"), QString::fromUtf8(r.mensagem)) << r.nome;
    }
    // Zero rows are expected even after the real dates, since those calls stop at a later check.
    // The table name is put in with arg because SQL placeholders stand for values, not
    // identifiers.
    for (const char* tabela : {"movplano", "movfor", "History"})
        EXPECT_EQ(Sql::inteiro(Sql::valor(*db, QString("SELECT count(*) FROM %1").arg(tabela))), 0) << tabela;
}
