#include "requisitions/GravacaoRequisicao.h"

#include "budget/ControloOrcamento.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "masterfiles/ConsultaFornecedor.h"
#include "requisitions/AtribuicaoRequisicao.h"
#include "requisitions/CativoProprio.h"
#include "requisitions/CativoRequisicao.h"
#include "requisitions/NumeroRequisicao.h"

#include <QDate>

#include <stdexcept>

namespace GravacaoRequisicao {

namespace {

    constexpr int TamanhoObservacao = 80;

    void removeAnterior(QSqlDatabase& db, const QString& numero, const QString& ano)
    {
        // The commitment first: it is the requisition's own only while the
        // header marks it.
        CativoProprio::elimina(db, numero, ano);
        Sql::executa(db, QStringLiteral("DELETE FROM linreq WHERE Numero = ?"), {numero});
        Sql::executa(db, QStringLiteral("DELETE FROM movreq WHERE Numero = ?"), {numero});
    }

    void insereLinhas(QSqlDatabase& db, const QString& numero, const QList<LinhasRequisicao::Linha>& linhas)
    {
        const QString sql = QStringLiteral("INSERT INTO linreq (Numero, numordem, Descricao, Quantidade, Preco, "
                                           "Totlin, taxaiva, ValIva) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        for (const LinhasRequisicao::Linha& l : linhas)
            Sql::executa(db, sql,
                         {numero, l.numordem.trimmed(), l.descricao, l.quantidade.paraBD(), l.preco.paraBD(),
                          l.totlin.paraBD(), l.taxaiva.paraBD(), l.valiva.paraBD()});
    }

} // namespace

std::optional<Recusa> verifica(QSqlDatabase& db, const Dados& d, const QString& ano)
{
    if (d.data.size() != 10 || !QDate::fromString(d.data, QStringLiteral("yyyy-MM-dd")).isValid())
        return Recusa{QStringLiteral("Data Inválida !"), Campo::Data};
    if (d.data.left(4) != ano.trimmed())
        return Recusa{QStringLiteral(" Ano Diferente de Ano Aberto !"), Campo::Data};
    if (d.numero.trimmed().isEmpty())
        return Recusa{QStringLiteral(" O Número da Requisição está Vazio. Impossível Encerrar !"), Campo::Numero};
    if (d.fornecedor.trimmed().isEmpty())
        return Recusa{QStringLiteral(" O Fornecedor está Vazio. Impossível Encerrar !"), Campo::Fornecedor};
    if (d.total.zero())
        return Recusa{QStringLiteral(" A Requisição está com Valor Zero ! Impossível Encerrar"), Campo::Adicionar};
    if (!ConsultaFornecedor::procura(db, d.fornecedor.trimmed()))
        return Recusa{QStringLiteral("Fornecedor inexistente !"), Campo::Fornecedor};
    return std::nullopt;
}

Gravacao grava(QSqlDatabase& db, const Dados& d, const std::optional<Cativo>& cativo,
               const std::optional<RegistoCarregado>& anterior, const ValoresSessao& sessao)
{
    Gravacao g;
    Transacao t(db);
    if (auto recusa = verifica(db, d, sessao.ano)) {
        g.resultado = Resultado::Recusada;
        g.recusa = std::move(recusa);
        return g;
    }
    const QString numero = NumeroRequisicao::normaliza(d.numero);
    if (anterior) {
        if (anterior->tabela() != u"movreq" || Sql::texto(anterior->valor(QStringLiteral("Numero"))) != numero)
            throw std::invalid_argument("a requisição alterada não é a que se grava");
        anterior->confirma(db);
        if (AtribuicaoRequisicao::primeira(db, numero)) {
            g.resultado = Resultado::Atribuida;
            return g;
        }
        removeAnterior(db, numero, sessao.ano);
    }
    if (Sql::existe(db, QStringLiteral("SELECT 1 FROM movreq WHERE Numero = ? LIMIT 1"), {numero})) {
        g.resultado = Resultado::Duplicada;
        return g;
    }

    const QString fornecedor = d.fornecedor.trimmed();
    // Only an amount above 0 holds budget. The check the window ran is run
    // again where the write lock is held, the old commitment already gone.
    if (cativo && d.total > Montante()) {
        const VeredictoOrcamento v = ControlaOrcamento(db, cativo->rubrica, CativoRequisicao::mes(d.data), d.total,
                                                       QString(), QString(), sessao);
        if (v.continua()) {
            CativoRequisicao::adiciona(db,
                                       {numero, fornecedor, d.data, cativo->observacao, cativo->centroCusto,
                                        cativo->rubrica, d.total},
                                       sessao.codUtilizador);
            g.cativada = true;
        } else {
            g.mensagemOrcamento = v.mensagem;
        }
    }
    const QVariant marca = g.cativada ? QVariant(QStringLiteral("RE")) : QVariant();
    const QVariant gerounumero = g.cativada ? QVariant(numero) : QVariant();
    Sql::executa(db,
                 QStringLiteral("INSERT INTO movreq (Numero, Data, Fornecedor, Para, impa, impb, Observa, Valor, "
                                "valoriva, valtotal, geroutipo, gerounumero) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {numero, d.data, fornecedor, d.para, d.impa, d.impb,
                  g.cativada ? cativo->observacao.left(TamanhoObservacao) : QStringLiteral(""), d.valor.paraBD(),
                  d.iva.paraBD(), d.total.paraBD(), marca, gerounumero});
    insereLinhas(db, numero, d.linhas);
    RegistaHistory(db, QStringLiteral("Requisição Nº ") + numero, QStringLiteral("C"), sessao);
    t.commit();
    return g;
}

} // namespace GravacaoRequisicao
