/*
 * Lays the A4 detail out as entries that each carry their own movement of the line position, in
 * millimetres. Every heading gives its sub-accounts, its title, a block for each supplier and a
 * total; a supplier's block is its header lines, its documents, a closing entry and a separator.
 * Closing values are entries of their own that step back onto a line already printed, so the steps
 * back must match the advances made before them. Each entry is closed with the running totals
 * after its own amounts are added.
 */
#include "sheets/ConteudoA4.h"

namespace {

constexpr qsizetype TamanhoNome = 36;
constexpr qsizetype TamanhoCodigoDivisao = 5;
constexpr int16_t PassoTexto = 4;
constexpr int16_t PassoRubrica = 6;
// Twice this step must equal PassoRubrica: the heading total goes back by PassoRubrica whether it
// follows a closing entry and a separator (3 + 3) or the heading's title (6).
constexpr int16_t PassoFecho = 3;
const QString RotuloContribuinte = QStringLiteral("Número de Contribuinte..:");

bool preenchido(const QString& texto) { return !texto.trimmed().isEmpty(); }

} // namespace

ConteudoA4 ConteudoA4::monta(const CCRubricas& arvore, const Opcoes& opcoes, const QString& local,
                             const QString& tcontrib)
{
    ConteudoA4 c;
    Totais totais;
    // The reference holds only until the next entry is added, since the vector may then move its
    // contents; each entry is therefore filled and closed before another is opened.
    auto nova = [&](Tipo tipo, int16_t passo) -> Linha& {
        Linha& l = c.linhas.emplace_back();
        l.tipo = tipo;
        l.passo = passo;
        return l;
    };
    // A line's totals are those in force once its own amounts are counted.
    auto fecha = [&](Linha& l) { l.totais = totais; };
    int ordem = 1;

    for (int i = 1; i <= arvore.Count(); ++i) {
        const CRubricas& rubrica = arvore.Item(i);
        for (const CSubConta& sub : rubrica.CCSubContas) {
            // Unlike in A3, a sub-account left out gives no entry, so what follows moves up.
            if (!opcoes.imprimeCapDivisao && sub.Codigo.trimmed().size() <= TamanhoCodigoDivisao)
                continue;
            Linha& l = nova(Tipo::SubConta, PassoTexto);
            l.conta = sub.Codigo;
            l.texto = sub.Titulo;
            fecha(l);
        }
        Linha& titulo = nova(Tipo::Rubrica, PassoRubrica);
        titulo.conta = rubrica.Conta;
        titulo.texto = rubrica.Titulo;
        fecha(titulo);

        for (const CFornecedores& fornecedor : rubrica.CCFornecedores) {
            // The header lines, each but the last advancing to the next; the
            // documents start on the last of them.
            std::vector<Linha> cabecalho;
            Linha nome;
            nome.tipo = Tipo::Interessado;
            nome.ordem = ordem;
            nome.texto = fornecedor.Nome.left(TamanhoNome);
            cabecalho.push_back(nome);
            auto endereco = [&](Tipo tipo, const QString& texto) {
                Linha l;
                l.tipo = tipo;
                l.texto = texto;
                cabecalho.push_back(l);
            };
            if (preenchido(fornecedor.Morada))
                endereco(Tipo::Endereco, fornecedor.Morada);
            if (preenchido(fornecedor.Localidade))
                endereco(Tipo::Endereco, fornecedor.Localidade + QStringLiteral(" - ") + fornecedor.CodPost);
            else if (preenchido(fornecedor.CodPost))
                endereco(Tipo::Endereco, fornecedor.CodPost);
            if (preenchido(fornecedor.Contrib))
                endereco(Tipo::Contribuinte, RotuloContribuinte + fornecedor.Contrib);
            // Copied only once the list is complete, because which line is last depends on the
            // fields filled in. A name with a street alone gets steps 4 and 0, so the first
            // document is printed beside the street.
            for (std::size_t n = 0; n < cabecalho.size(); ++n) {
                Linha& l = c.linhas.emplace_back(cabecalho[n]);
                l.passo = n + 1 < cabecalho.size() ? PassoTexto : 0;
                fecha(l);
            }

            const auto documentos = ConteudoFolha::Documentos::de(fornecedor, opcoes.parciaisUmDocumento);
            for (std::size_t n = 0; n < documentos.documentos.size(); ++n) {
                const ConteudoFolha::Documentos::Documento& documento = documentos.documentos[n];
                Linha& l = nova(Tipo::Documento, PassoTexto);
                if (n > 0)
                    l.texto = QStringLiteral("Idem");
                l.numero = documento.numero;
                l.data = documento.data;
                l.parcial = documento.parcial;
                totais.parciais += documento.parcial.value_or(Montante());
                fecha(l);
            }

            Linha& f = nova(Tipo::Fecho, PassoFecho);
            // The last document has already advanced by 4, so the closing entry goes back to its
            // line. Without documents the last header line advanced by 0 and the position is
            // already right.
            if (!documentos.documentos.empty())
                f.recua = PassoTexto;
            f.soma = documentos.soma;
            f.nib = fornecedor.Nib.trimmed();
            totais.somas += documentos.soma;
            fecha(f);
            fecha(nova(Tipo::Separador, PassoFecho));
            ++ordem;
        }

        // On the closing line of the heading's last supplier, or on the
        // heading's own line when it has none.
        Linha& total = nova(Tipo::Total, PassoRubrica);
        // With two documents starting at height 0, the second stands at 4 and leaves the position
        // at 8; the closing entry goes back to 4, and the two steps of 3 lead to 10. Going back 6
        // puts the total at 4, beside the supplier's sum, and its own advance returns to 10.
        total.recua = PassoRubrica;
        total.dotacao = arvore.TotalRubrica(i);
        totais.dotacoes += *total.dotacao;
        fecha(total);
    }

    const Montante descontos = arvore.TotalDescontos();
    if (descontos != Montante()) {
        Linha& t = nova(Tipo::Tesouraria, PassoTexto);
        // The Treasury takes the number after the last supplier's, as `ordem` was raised once for
        // each.
        t.ordem = ordem;
        t.texto = QStringLiteral("O Tesou. da Deleg. de Contab. Pública ") + local.trimmed();
        fecha(t);
        Linha& contribuinte = nova(Tipo::ContribuinteTesouraria, 0);
        contribuinte.texto = RotuloContribuinte + tcontrib;
        contribuinte.dotacao = descontos;
        fecha(contribuinte);
    }
    // The withholdings are added only here, so the totals on the Treasury's entries do not include
    // them.
    c.soma = totais;
    c.soma.dotacoes += descontos;
    return c;
}
