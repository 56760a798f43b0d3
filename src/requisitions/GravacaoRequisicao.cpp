/*
 * Checks a purchase requisition and saves it in one transaction, grouping its statements into few
 * round trips. The guards are read first; for a changed requisition the old rows are then deleted,
 * and the number and budget read after them in the same batch. Only then are the commitment,
 * header, lines and audit row queued, and run together with the commit. Each refusal returns
 * before that commit, so deletions already run do not last.
 */
#include "requisitions/GravacaoRequisicao.h"

#include "budget/ControloOrcamento.h"
#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/TamanhoCampo.h"
#include "core/Transacao.h"
#include "masterfiles/ConsultaFornecedor.h"
#include "requisitions/AtribuicaoRequisicao.h"
#include "requisitions/CativoProprio.h"
#include "requisitions/CativoRequisicao.h"
#include "requisitions/NumeroRequisicao.h"

#include <QDate>

#include <functional>
#include <stdexcept>

namespace GravacaoRequisicao {

namespace {

    // The header's width. The commitment row keeps less of the same text: an observation of 60
    // characters is stored whole in movreq and cut to 50 in movfor.
    constexpr int TamanhoObservacao = 80;

    // The typed texts against movreq's fields (the date is checked as a
    // date, the lines' description is a memo): the window caps them, the
    // rule refuses what another caller would have stored whole.
    void verificaTamanhos(const Dados& d, const std::optional<Cativo>& cativo)
    {
        // The number and the supplier are measured in the form that is stored, so blanks around
        // them do not count.
        TamanhoCampo::verifica(NumeroRequisicao::normaliza(d.numero), NumeroRequisicao::Tamanho);
        TamanhoCampo::verifica(d.fornecedor.trimmed(), 8);
        for (const QString* texto : {&d.para, &d.impa, &d.impb})
            TamanhoCampo::verifica(*texto, 70);
        if (cativo)
            TamanhoCampo::verifica(cativo->observacao, TamanhoObservacao);
    }

    // The field checks of verifica(), in their order, before the supplier's.
    std::optional<Recusa> verificaCampos(const Dados& d, const QString& ano)
    {
        if (d.data.size() != 10 || !QDate::fromString(d.data, QStringLiteral("yyyy-MM-dd")).isValid())
            return Recusa{QStringLiteral("Data Inválida !"), Campo::Data};
        // The first four characters can be taken as the year only because the date has just passed
        // its check.
        if (d.data.left(4) != ano.trimmed())
            return Recusa{QStringLiteral(" Ano Diferente de Ano Aberto !"), Campo::Data};
        if (d.numero.trimmed().isEmpty())
            return Recusa{QStringLiteral(" O Número da Requisição está Vazio. Impossível Encerrar !"),
                          Campo::Numero};
        if (d.fornecedor.trimmed().isEmpty())
            return Recusa{QStringLiteral(" O Fornecedor está Vazio. Impossível Encerrar !"), Campo::Fornecedor};
        if (d.total.zero())
            return Recusa{QStringLiteral(" A Requisição está com Valor Zero ! Impossível Encerrar"),
                          Campo::Adicionar};
        return std::nullopt;
    }

    const Recusa FornecedorInexistente{QStringLiteral("Fornecedor inexistente !"), Campo::Fornecedor};

} // namespace

// The field checks need no database, so the supplier is looked up only when they all pass.
std::optional<Recusa> verifica(QSqlDatabase& db, const Dados& d, const QString& ano)
{
    if (auto recusa = verificaCampos(d, ano))
        return recusa;
    if (!ConsultaFornecedor::procura(db, d.fornecedor.trimmed()))
        return FornecedorInexistente;
    return std::nullopt;
}

Gravacao grava(QSqlDatabase& db, const Dados& d, const std::optional<Cativo>& cativo,
               const std::optional<RegistoCarregado>& anterior, const ValoresSessao& sessao)
{
    verificaTamanhos(d, cativo);
    Gravacao g;
    // On a server begun with the guards' reads and committed with the writes.
    Transacao t(db, Transacao::Inicio::Junto);
    if (auto recusa = verificaCampos(d, sessao.ano)) {
        g.resultado = Resultado::Recusada;
        g.recusa = std::move(recusa);
        return g;
    }
    const QString numero = NumeroRequisicao::normaliza(d.numero);
    // A caller's mistake, not a refusal to show the user: the deletions below go by `numero`, so a
    // header of another number would be confirmed while different rows were deleted.
    if (anterior
        && (anterior->tabela() != u"movreq" || Sql::texto(anterior->valor(QStringLiteral("Numero"))) != numero))
        throw std::invalid_argument("a requisição alterada não é a que se grava");
    const QString fornecedor = d.fornecedor.trimmed();
    // Only an amount above 0 holds budget.
    const bool cativa = cativo && d.total > Montante();

    // The guards read inside the transaction, which decides, in one round
    // trip; a requisition being changed first gives way (its rows deleted,
    // its commitment with them) in a second, where the number and the
    // budget, which its rows no longer hold, are read.
    LeiturasJuntas leituras(db, t);
    // The variables from here to `escritaCativo` are filled or used through references when a
    // batch runs, so they are declared outside the batches and mean nothing before corre().
    std::optional<ConsultaFornecedor::Fornecedor> lido;
    ConsultaFornecedor::procura(leituras, fornecedor, lido);
    QList<QSqlRecord> anteriorAgora;
    std::optional<AtribuicaoRequisicao> atribuida;
    if (anterior) {
        anterior->releitura(leituras, anteriorAgora);
        AtribuicaoRequisicao::primeira(leituras, numero, atribuida);
    }
    bool duplicada = false;
    std::function<VeredictoOrcamento()> orcamento;
    CativoRequisicao::Escrita escritaCativo;
    // For a changed requisition this must be queued after the deletions: before them, number
    // 0000000012 would find its own old header and be answered Duplicada, and its old commitment
    // would still count against the budget.
    const auto juntaGuardas = [&](LeiturasJuntas& juntas) {
        juntas.junta(QStringLiteral("SELECT 1 FROM movreq WHERE Numero = ? LIMIT 1"), {numero},
                     [&duplicada](const InstrucaoDirecta&) { duplicada = true; });
        if (!cativa)
            return;
        // The check the window ran, run again where the write lock is held.
        orcamento = ControlaOrcamento(juntas, cativo->rubrica, CativoRequisicao::mes(d.data), d.total, QString(),
                                      QString(), sessao);
        escritaCativo = CativoRequisicao::adiciona(
            juntas, {numero, fornecedor, d.data, cativo->observacao, cativo->centroCusto, cativo->rubrica, d.total},
            sessao.codUtilizador);
    };
    if (!anterior)
        juntaGuardas(leituras);
    leituras.corre();
    if (!lido) {
        g.resultado = Resultado::Recusada;
        g.recusa = FornecedorInexistente;
        return g;
    }
    if (anterior) {
        // Throws when the header is no longer as loaded, so nothing below deletes another user's
        // changes.
        anterior->confirma(anteriorAgora);
        if (atribuida) {
            g.resultado = Resultado::Atribuida;
            return g;
        }
        LeiturasJuntas remocao(db, t);
        // The commitment first: it is the requisition's own only while the
        // header marks it.
        CativoProprio::elimina(remocao, numero, sessao.ano);
        remocao.junta(QStringLiteral("DELETE FROM linreq WHERE Numero = ?"), {numero});
        remocao.junta(QStringLiteral("DELETE FROM movreq WHERE Numero = ?"), {numero});
        juntaGuardas(remocao);
        remocao.corre();
    }
    // For a changed requisition the old rows are already deleted at this point; returning without
    // the commit keeps them.
    if (duplicada) {
        g.resultado = Resultado::Duplicada;
        return g;
    }

    LeiturasJuntas escritas(db, t);
    // Not read here, but the queued INSERT writes into it, so it must live until correEConfirma()
    // has run.
    qint64 registoCativo = 0;
    if (cativa) {
        // A budget refusal does not stop the save: only the commitment is dropped, and the message
        // goes back with the result. A refused code or heading is different: escritaCativo()
        // throws and the whole save is abandoned.
        const VeredictoOrcamento v = orcamento();
        if (v.continua()) {
            escritaCativo(escritas, registoCativo);
            g.cativada = true;
        } else {
            g.mensagemOrcamento = v.mensagem;
        }
    }
    // The mark must agree with the movfor row queued above: the state of the requisition and the
    // deletion of its commitment both start from it. Without a commitment both columns are Null.
    const QVariant marca = g.cativada ? QVariant(QStringLiteral("RE")) : QVariant();
    const QVariant gerounumero = g.cativada ? QVariant(numero) : QVariant();
    escritas.junta(QStringLiteral("INSERT INTO movreq (Numero, Data, Fornecedor, Para, impa, impb, Observa, Valor, "
                                  "valoriva, valtotal, geroutipo, gerounumero) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {numero, d.data, fornecedor, d.para, d.impa, d.impb,
                    g.cativada ? cativo->observacao : QStringLiteral(""), d.valor.paraBD(),
                    d.iva.paraBD(), d.total.paraBD(), marca, gerounumero});
    const QString linha = QStringLiteral("INSERT INTO linreq (Numero, numordem, Descricao, Quantidade, Preco, "
                                         "Totlin, taxaiva, ValIva) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (const LinhasRequisicao::Linha& l : d.linhas)
        escritas.junta(linha, {numero, l.numordem.trimmed(), l.descricao, l.quantidade.paraBD(), l.preco.paraBD(),
                               l.totlin.paraBD(), l.taxaiva.paraBD(), l.valiva.paraBD()});
    RegistaHistory(escritas, QStringLiteral("Requisição Nº ") + numero, QStringLiteral("C"), sessao);
    // Everything queued since the guards runs here and is committed in the same call; this is the
    // only way out that keeps any change.
    escritas.correEConfirma();
    return g;
}

} // namespace GravacaoRequisicao
