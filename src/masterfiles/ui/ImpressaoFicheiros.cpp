/*
 * Builds what the shared listing engine needs to print two listings, the suppliers and the chart
 * of accounts: for each a page description (rulers, column titles, row formats) and the result's
 * rows turned into lines of cells. The two halves of a listing meet only through numbers: a line
 * carries the position of its format in `formatos`, and each text of that format names the
 * position of the cell it prints. Reordering cells or formats in one function therefore means
 * changing its partner as well. No state is kept between calls.
 */
#include "masterfiles/ui/ImpressaoFicheiros.h"

#include "core/MainMod.h"

namespace ImpressaoFicheiros {

namespace {

    TextoRegisto texto(int celula, double x, double dy, bool negrito, std::optional<double> tamanho = {})
    {
        TextoRegisto t = TextoRegisto::daCelula(celula, x, dy, negrito);
        t.tamanho = tamanho;
        return t;
    }

    ColunaListagem coluna(const QString& titulo, double x)
    {
        ColunaListagem c;
        c.titulo = titulo;
        c.x = x;
        return c;
    }

    LinhaListagem linha(std::vector<CelulaListagem> celulas, int formato)
    {
        LinhaListagem l;
        l.celulas = std::move(celulas);
        l.formato = formato;
        return l;
    }

    DescricaoListagem base(const QString& titulo)
    {
        DescricaoListagem d = DescricaoListagem::variante(VarianteListagem::Tabelas);
        d.titulo = titulo;
        d.entidade = ConfTitulo;
        d.mostraProgresso = true;
        d.avisaSemRegistos = false; // the windows tell an empty table from an empty selection
        return d;
    }

    // The values are positions in the `formatos` list of the matching description, so the
    // enumerators and those lists must stay in the same order.
    enum FormatoFornecedores { Fornecedor = 0, Familia = 1 };
    enum FormatoPlano { Regular = 0, Negrito = 1, BaseAbaixo = 2 };

} // namespace

DescricaoListagem descricaoFornecedores(const ListagemFornecedores::Filtro& f, bool criterios)
{
    using ListagemFornecedores::Tipo;
    DescricaoListagem d = base(QStringLiteral("Listagem de Fornecedores"));
    d.tituloPaginaNegrito = false;
    if (criterios) {
        d.fonteCriterios = FonteTexto();
        // Each caption opens a bracket that the value closes. Only an absent value prints the word
        // for all; one that is present but empty prints nothing between the brackets.
        const auto valor = [](const std::optional<QString>& v, const QString& todos) {
            return (v ? *v : todos) + QStringLiteral(" ]");
        };
        const QString tipo = f.tipo == Tipo::Interno   ? QStringLiteral("Int.")
                             : f.tipo == Tipo::Externo ? QStringLiteral("Ext.")
                                                       : QStringLiteral("Todos");
        d.criterios = {
            {QStringLiteral("Familia [ "),
             (f.todasFamilias ? QStringLiteral("Todas") : f.familia) + QStringLiteral(" ]"), 0, 23},
            {QStringLiteral("Situação [ "), valor(f.situacao, QStringLiteral("Todas")), 65, 23},
            {QStringLiteral("Cod.Postal [ "), valor(f.codPostal, QStringLiteral("Todos")), 132, 23},
            {QStringLiteral("Banco [ "), valor(f.banco, QStringLiteral("Todos")), 0, 28},
            {QStringLiteral("Interno [ "), tipo + QStringLiteral(" ]"), 65, 28},
            {QStringLiteral("Ordenação [ "), (f.numerica ? QStringLiteral("Num.") : QStringLiteral("Alf.")) +
                                                 QStringLiteral(" ]"),
             132, 28},
        };
    }
    // With the selection printed, the rulers and titles fall at 34, 40 and 40 and the body at 45;
    // without it, at 22, 28 and 28 with the body at 33. Either way the first line stands 5 below
    // the ruler of the titles.
    const double b = criterios ? 34 : 22;
    d.yReguaCriterios = b;
    d.yTitulos = b + 6;
    d.yReguaTitulos = b + 6;
    d.primeiraLinha = criterios ? 45 : 33;
    d.margemSalto = 25;
    d.colunas = {coluna(QStringLiteral("Código"), 0), coluna(QStringLiteral("Nome"), 27),
                 coluna(QStringLiteral("I"), 137), coluna(QStringLiteral("Contribuinte"), 144),
                 coluna(QStringLiteral("Telefone/Fax"), 169)};
    // A supplier fills two printed rows: cells 0 to 4 on the current line, then cells 5 and 6 set
    // 5 lower, under the name and the telephone. The advance of 13 covers both rows and the gap to
    // the next supplier.
    d.formatos = {
        {{texto(0, 0, 0, true), texto(1, 27, 0, true), texto(2, 137, 0, false, 8), texto(3, 144, 0, false, 8),
          texto(4, 169, 0, false, 8), texto(5, 27, 5, false, 8), texto(6, 169, 5, false, 8)},
         13},
        // The family heading: 5 mm down from the current line, 8 more after it.
        {{texto(0, 25, 5, true, 12), texto(1, 50, 5, true, 12)}, 13},
    };
    return d;
}

std::vector<LinhaListagem> linhasFornecedores(const ListagemFornecedores::Resultado& resultado)
{
    std::vector<LinhaListagem> r;
    // Counts one heading for each family, printed or not, so this is an upper limit that spares
    // the vector from growing in the loop.
    std::size_t n = resultado.familias.size();
    for (const auto& f : resultado.familias)
        n += f.fornecedores.size();
    r.reserve(n);
    for (const auto& f : resultado.familias) {
        // A family without a heading still prints its suppliers, straight after the lines before
        // it.
        if (f.cabecalho) {
            LinhaListagem cabeca =
                linha({QStringLiteral("* ") + f.codigo + QStringLiteral(" - "), f.descricao}, Familia);
            cabeca.tipo = LinhaListagem::Tipo::Grupo;
            r.push_back(std::move(cabeca));
        }
        // The order of the cells is the numbering used in descricaoFornecedores: 2 is the S/N
        // mark, 5 the NIB with its bank, 6 the fax.
        for (const auto& s : f.fornecedores)
            r.push_back(linha({s.codigo, s.nome, s.interno ? QStringLiteral("S") : QStringLiteral("N"),
                               s.contribuinte, s.telefone,
                               QStringLiteral("NIB : ") + s.nib + QStringLiteral(" ( ") + s.banco +
                                   QStringLiteral(" )"),
                               s.fax},
                              Fornecedor));
    }
    return r;
}

DescricaoListagem descricaoPlano()
{
    DescricaoListagem d = base(QStringLiteral("Listagem do Plano de Contas"));
    d.colunas = {coluna(QStringLiteral("Conta"), 10), coluna(QStringLiteral("Título"), 55),
                 coluna(QStringLiteral("Tipo de Conta"), 165)};
    // `dy` both lowers the texts and lengthens the advance. With 4, a base heading prints 4 lower
    // and moves on by 8, so the next row still stands 4 below it, the same distance as after a
    // regular row.
    const auto formato = [](bool negrito, double dy) {
        return FormatoRegisto {{texto(0, 10, dy, negrito), texto(1, 55, dy, negrito), texto(2, 170, dy, negrito)},
                               4 + dy};
    };
    d.formatos = {formato(false, 0), formato(true, 0), formato(true, 4)};
    return d;
}

std::vector<LinhaListagem> linhasPlano(const ListagemPlano::Resultado& resultado, bool todas)
{
    std::vector<LinhaListagem> r;
    r.reserve(resultado.rubricas.size());
    for (const ListagemPlano::Rubrica& rub : resultado.rubricas) {
        int formato = Regular;
        // Types other than M and B keep the regular format even in the full listing. The cell gets
        // the word from palavraTipo, while the tests here use the stored letter.
        if (todas && rub.tipo == u"M")
            formato = Negrito;
        else if (todas && rub.tipo == u"B")
            formato = BaseAbaixo;
        r.push_back(linha({rub.codigo, rub.titulo, ListagemPlano::palavraTipo(rub.tipo)}, formato));
    }
    return r;
}

} // namespace ImpressaoFicheiros
