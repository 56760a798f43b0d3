/*
 * Holds the main window's menu as one tree and answers questions about it by key. The small makers
 * e, m and invisivel produce the nodes that constroi nests, and arvore keeps the result for the
 * life of the process. procura and caminho walk that tree depth first, and eSubmenu builds on
 * procura. Keys are compared exactly, letter case included.
 */
#include "core/MenuPrincipal.h"

namespace MenuPrincipal {

namespace {

// Makes an entry without children. Captions go through fromUtf8 because they hold accented
// letters.
EntradaMenu e(const char* chave, const char* legenda)
{
    return {QString::fromUtf8(chave), QString::fromUtf8(legenda), {}, true};
}

EntradaMenu m(const char* chave, const char* legenda, QList<EntradaMenu> filhos)
{
    // The children arrive by value and are moved into the node, so the list itself is not copied
    // again here.
    return {QString::fromUtf8(chave), QString::fromUtf8(legenda), std::move(filhos), true};
}

EntradaMenu invisivel(const char* chave, const char* legenda)
{
    EntradaMenu x = e(chave, legenda);
    // The entry stays in the tree with only its flag lowered, so procura and caminho still find
    // it.
    x.visivel = false;
    return x;
}

QList<EntradaMenu> constroi()
{
    // The menu names in MenuAcessos's table occur here as keys in the same letter case, for
    // example "t01" for slot 7 beside "T02" for slot 8. Changing the case of a key breaks that
    // match.
    return {
        m("T00", "&Tabelas",
          {m("t01", "&Manutenção de Tabelas",
             {e("mnuIlhas", "Il&has"), e("mnuConcelhos", "Concelh&os"), e("mnuFreguesias", "Fre&guesias"),
              e("T0101", "Codigos &Postais"), e("T0102", "&Bancos"), e("T0103", "&Familias de Fornecedores"),
              e("T0104", "&Situações em Fornecedores"), e("T0105", "Centros de C&usto"),
              e("T0106", "U&tilizadores"), e("T0107", "Camb&ios"), e("T0108", "&Tipos de Movimento"),
              e("t0109", "Tabela de &Iva")}),
           m("T02", "&Listagem de Tabelas",
             {e("mnuImpIlhas", "Il&has"), e("mnuImpConcelhos", "Concelh&os"), e("mnuImpFreg", "Fre&guesias"),
              e("T0201", "Codigos &Postais"), e("T0202", "&Bancos"), e("T0203", "&Familias de Fornecedores"),
              e("T0204", "&Situações em Fornecedores"), e("T0205", "Centros de C&usto"),
              e("T0206", "U&tilizadores"), e("T0207", "Camb&ios"), e("T0208", "&Tipos de Movimento")})}),
        m("F00", "&Ficheiros",
          {m("F01", "&Manutenção de Ficheiros",
             {e("F0101", "&Ficheiro de Fornecedores"), e("F0102", "&Plano de Contas")}),
           m("F02", "&Listagem de Ficheiros", {e("F0201", "De &Fornecedores"), e("F0202", "Do &Plano de Contas")})}),
        m("E00", "&Entrar Movimentos",
          {e("E01", "&Documentos de Fornecedores"), e("E02", "&Introdução do Orçamento"),
           e("E03", "&Lançamento de Ordenados"), e("E04", "&Processamento de Folhas de Fornecedores"),
           e("E05", "&Processamento de Folhas de Ordenados"), e("e06", "&Avisos de Lançamento"),
           e("mnucat", "Lançamento de Cativos")}),
        m("R00", "&Requisições",
          {e("R01", "&Entrada de Movimentos Requisições"), e("R02", "&Impressão 2ªs Vias Requisições"),
           e("reqpe", "Requisições de Transporte de &Pessoal")}),
        m("L00", "&Listagens Diversas",
          {m("l01", "Listagens de &Fornecedores",
             {e("l0101", "Diário de Movimentos (Facturas)"), e("l0103", "Extracto de Conta"),
              e("l0104", "Balancete"), e("l0105", "Emissão de Recibos"), e("l0106", "Mapa Recapitulativo"),
              e("l0107", "Emissão de Docs. Despesa do Fundo Perm.")}),
           m("L02", "Listagens do &Plano",
             {e("l0201", "Listagem do Plano ( Orçamento)"), e("l0207", "Listagem do Plano (alíneas)"),
              e("L0202", "Diario de movimento (Orçamento)"), e("L0203", "Extracto de Conta (Orçam./Exec.)"),
              e("L0204", "Balancete (Orçam./Exec.)"), e("L0205", "Listagem do Plano com Histórico")}),
           e("l03", "Listagem de Lanç.Ordenados"), e("L04", "Listagem de Cativos (Não Processados)"),
           e("L05", "Impressão de Follhas Pagamento"), e("l08", "Impressão de Resumo de Folhas (Fornecedores)"),
           e("l06", "&Diário de Folhas de Pagamento"), invisivel("l07", "Gráfico (Movimento de Contas)"),
           e("mnuImpMapaSubs", "Mapa de Subsídios não Reembolsáveis"),
           e("mnuMapaTRib", "Mapa  da Despesa em Conta"),
           e("mnuImpMapaGerencia", "Mapa de Contas de Gerência")}),
        m("U00", "&Utilitários",
          {e("U01", "Mudança de &Ano"), e("U02", "&Preparaçao dos Ficheiros para Excel"),
           e("U03", "&Visualizar Histórico Utilizadores"), e("U04", "&Configuração do Programa"),
           e("U05", "&Recuperação da Base de Dados"), e("U06", "Re&ferências do Produto"),
           e("U08", "Exportação para Integração"), e("mnuacereqtrans", "Acerto de Req. Transporte"),
           e("mnuAlteraRubricas", "Alteração de Rubricas já processadas"),
           e("mnuAlteraplano", "Alteração Global do Plano"), e("mnuActDB", "Actualização da Base de Dados")}),
        e("s0", "Log &Off"),
    };
}

const EntradaMenu* procuraEm(const QList<EntradaMenu>& lista, const QString& chave)
{
    for (const EntradaMenu& x : lista) {
        // An entry is tested before its children and before its later siblings, so the first match
        // in menu order wins if a key is repeated. The pointer returned leads into the list itself
        // and lives only as long as that list.
        if (x.chave == chave)
            return &x;
        if (const EntradaMenu* achado = procuraEm(x.filhos, chave))
            return achado;
    }
    return nullptr;
}

bool caminhoEm(const QList<EntradaMenu>& lista, const QString& chave, QStringList& caminho)
{
    for (const EntradaMenu& x : lista) {
        // The caption is added before the test and taken off again when neither the entry nor its
        // branch matches. On success the list therefore holds exactly the route, and on failure it
        // is as it was on entry. For "T0102" the captions of the entries before it come and go,
        // leaving "&Tabelas", "&Manutenção de Tabelas", "&Bancos".
        caminho << x.legenda;
        if (x.chave == chave || caminhoEm(x.filhos, chave, caminho))
            return true;
        caminho.removeLast();
    }
    return false;
}

// A caption as the menu shows it: "&&" is an "&", a lone "&" marks the
// access key and is not shown.
QString mostrada(const QString& legenda)
{
    QString r;
    for (qsizetype i = 0; i < legenda.size(); ++i) {
        // The increment steps over the "&", and the character after it is copied whatever it is:
        // "Il&has" gives "Ilhas" and "a&&b" gives "a&b". A final "&" ends the loop before anything
        // is read past the text.
        if (legenda[i] == u'&' && ++i == legenda.size())
            break;
        r += legenda[i];
    }
    return r;
}

} // namespace

const QList<EntradaMenu>& arvore()
{
    // Built at the first call, which the language makes safe between threads, and not changed
    // afterwards, so pointers from procura stay valid until static objects are destroyed at exit.
    static const QList<EntradaMenu> a = constroi();
    return a;
}

const EntradaMenu* procura(const QString& chave) { return procuraEm(arvore(), chave); }

QStringList caminho(const QString& chave)
{
    QStringList c;
    if (!caminhoEm(arvore(), chave, c))
        return {};
    // Access-key marks are removed only from the finished route: "mnuIlhas" gives "Tabelas",
    // "Manutenção de Tabelas", "Ilhas".
    for (QString& legenda : c)
        legenda = mostrada(legenda);
    return c;
}

bool eSubmenu(const QString& chave)
{
    const EntradaMenu* x = procura(chave);
    // An unknown key gives false, just as an entry without children does.
    return x && !x->filhos.isEmpty();
}

} // namespace MenuPrincipal
