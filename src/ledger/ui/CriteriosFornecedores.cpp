/*
 * Builds the definitions that drive the criterion groups of the supplier windows. The shared base
 * sets texts, length and pick list; a lookup wrapper ties each code to its table through the
 * window's connection; each public function then adds how the typed code is prepared and what it
 * is sought in. The definitions hold callbacks that run later, so these capture what they use by
 * value.
 */
#include "ledger/ui/CriteriosFornecedores.h"

#include "ledger/ConsultaFamiliaSituacao.h"

#include "controls/ChamadaGuardada.h"
#include "controls/ControlosJanela.h"
#include "controls/PesquisaTabela.h"
#include "core/Funcoes.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "masterfiles/ConsultaFornecedor.h"
#include "masterfiles/ConsultaRubrica.h"
#include "masterfiles/ListasPesquisa.h"
#include "tables/ConsultaCentroCusto.h"
#include "tables/ConsultaTipoMov.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace CriteriosFornecedores {

namespace {

const QString NaoEncontrado = QStringLiteral("Codigo não encontrado na tabela ! ");

// A length of zero or less becomes 32767, the default limit of a Qt line edit, which amounts to no
// limit.
CriterioListagem::Definicao base(const QString& todos, const QString& botao, int comprimento,
                                 const QString& inexistente, const DescricaoPesquisa& lista)
{
    CriterioListagem::Definicao d;
    d.todos = todos;
    d.botao = botao;
    d.comprimento = comprimento > 0 ? comprimento : 32767;
    d.inexistente = inexistente;
    d.esvaziaInexistente = true;
    d.focoNoCodigo = true;
    // The pick list leaves its choice in the shared ResultadoPesquisa, so code and description are
    // read straight after it closes, before another search can replace them.
    d.escolhe = [lista] {
        PesquisaTabela(lista);
        return std::make_pair(ResultadoPesquisa.value(1), ResultadoPesquisa.value(2));
    };
    return d;
}

// The description of a code through a lookup on the window's connection;
// none when the table lacks it or could not be read (the error shown).
template <class F>
std::function<std::optional<QString>(const QString&)> procura(Base b, F descricao)
{
    // The guarded call adds an optional around the lookup's own; value_or flattens the two, so a
    // failed read and a missing code both come back as none. The captured shared pointer keeps the
    // connection alive as long as the callback exists.
    return [b = std::move(b), descricao](const QString& codigo) -> std::optional<QString> {
        return calculaGuardado([&] { return descricao(b->db(), codigo); }).value_or(std::nullopt);
    };
}

// A code-and-description table of the suppliers' files.
DescricaoPesquisa tabelaFornecedores(const QString& titulo, const QString& tabela)
{
    // The three lists run in parallel, one entry a column, and must stay the same length and
    // order.
    DescricaoPesquisa l;
    l.titulo = titulo;
    l.tabela = tabela;
    l.campos = {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")};
    l.titulos = {QStringLiteral("CODIGO"), QStringLiteral("DESCRIÇÃO")};
    l.larguras = {8, 50};
    return l;
}

} // namespace

CriterioListagem::Definicao fornecedor(Base b, const QString& todos, int comprimento)
{
    CriterioListagem::Definicao d =
        base(todos, QStringLiteral("&1"), comprimento, QStringLiteral("Fornecedor Inexistente !"),
             ListasPesquisa::descricao(ListaPesquisa::FornecedoresFiltro));
    d.vazioSemCaracteres = true;
    // The padding happens before the lookup: "123" is sought as "00000123".
    d.prepara = [](const QString& escrito) { return PreencheEsquerda(escrito, 8); };
    d.procura = procura(std::move(b), [](QSqlDatabase& db, const QString& codigo) -> std::optional<QString> {
        if (const auto f = ConsultaFornecedor::procura(db, codigo))
            return f->nome;
        return std::nullopt;
    });
    return d;
}

CriterioListagem::Definicao centroCusto(Base b)
{
    CriterioListagem::Definicao d =
        base(QStringLiteral("Todos os &Centros de Custo"), QStringLiteral("&2"), 5, NaoEncontrado,
             ListasPesquisa::descricao(ListaPesquisa::CentrosCusto));
    // The code is sought as typed, with no padding and no change of case.
    d.prepara = [](const QString& escrito) { return escrito; };
    d.procura = procura(std::move(b), [](QSqlDatabase& db, const QString& codigo) -> std::optional<QString> {
        if (const auto c = ConsultaCentroCusto::procura(db, codigo))
            return c->descricao;
        return std::nullopt;
    });
    return d;
}

CriterioListagem::Definicao rubrica(Base b)
{
    // The chart's kind is compared exactly, by the list as by the leave check.
    CriterioListagem::Definicao d =
        base(QStringLiteral("Todas as Rú&bricas"), QStringLiteral("&3"), 20,
             QStringLiteral("Conta não encontrada no plano ! "),
             ListasPesquisa::descricao(ListaPesquisa::RubricasMovimento));
    d.amostra = ControlosJanela::amostraRubrica();
    d.prepara = [](const QString& escrito) { return escrito; };
    // The connection is copied here, not moved as in the other functions, because recusa below
    // needs it too.
    d.procura = procura(b, [](QSqlDatabase& db, const QString& codigo) -> std::optional<QString> {
        if (const auto r = ConsultaRubrica::procura(db, codigo))
            return r->titulo;
        return std::nullopt;
    });
    // An empty text accepts the code and a message refuses it. The heading is read again because
    // procura hands back only its title. A failed read or a heading no longer found also refuses,
    // since acceptance needs a record that was read and is a movement heading.
    d.recusa = [b](const QString& codigo) {
        const auto r = calculaGuardado([&] { return ConsultaRubrica::procura(b->db(), codigo); });
        const bool movimento = r && *r && (*r)->movimento();
        return movimento ? QString() : QStringLiteral("So pode introduzir o orçamento em contas de movimento ! ");
    };
    return d;
}

CriterioListagem::Definicao tipo(Base b)
{
    // The 0 asks for no length limit; base turns it into 32767.
    CriterioListagem::Definicao d =
        base(QStringLiteral("Todos os &Tipos de Movimentos"), QStringLiteral("&4"), 0,
             QStringLiteral("Tipo de Movimento Inexistente !"),
             ListasPesquisa::descricao(ListaPesquisa::TiposMovimentoFiltro));
    d.vazioSemCaracteres = true;
    // Typing "fa" seeks "FA", so a type stored in small letters would not match an exact
    // comparison.
    d.prepara = [](const QString& escrito) { return escrito.toUpper(); };
    d.procura = procura(std::move(b), [](QSqlDatabase& db, const QString& codigo) -> std::optional<QString> {
        if (const auto t = ConsultaTipoMov::procura(db, codigo))
            return t->descricao;
        return std::nullopt;
    });
    return d;
}

CriterioListagem::Definicao familia(Base b, const QString& botao)
{
    CriterioListagem::Definicao d =
        base(QStringLiteral("Todas as &Famílias:"), botao, 3, NaoEncontrado,
             tabelaFornecedores(QStringLiteral("Familias de Fornecedores"), QStringLiteral("familias")));
    // Padding is asked for through preenche instead of a prepara callback: "7" becomes "007".
    d.preenche = 3;
    // The lookup already takes a connection and a code and gives an optional description, so it is
    // passed without a lambda.
    d.procura = procura(std::move(b), ConsultaFamiliaSituacao::familia);
    return d;
}

CriterioListagem::Definicao situacao(Base b, const QString& botao)
{
    CriterioListagem::Definicao d =
        base(QStringLiteral("Todas as Si&tuações:"), botao, 1, NaoEncontrado,
             tabelaFornecedores(QStringLiteral("Situacoes de Fornecedores"), QStringLiteral("situacoes")));
    // A single character, sought as typed: case matters as far as the table's own comparison makes
    // it matter.
    d.prepara = [](const QString& escrito) { return escrito; };
    d.procura = procura(std::move(b), ConsultaFamiliaSituacao::situacao);
    return d;
}

// Groups sharing a window need different names here, since Qt finds a control by its object name
// and cannot tell two equal ones apart.
void nomeia(CriterioListagem* c, const QString& todos, const QString& codigo, const QString& botao,
            const QString& descricao)
{
    c->chkTodos->setObjectName(todos);
    c->Codigo->setObjectName(codigo);
    c->cmdPesquisa->setObjectName(botao);
    c->Descricao->setObjectName(descricao);
}

} // namespace CriteriosFornecedores
