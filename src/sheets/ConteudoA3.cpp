/*
 * Lays the A3 detail out as a flat list of lines while walking the tree heading by heading. One
 * helper opens every line and closes the one before it with the running totals, so an amount must
 * be added before the next line is opened. An index follows the payee's current line, because the
 * first document, the payee's sum and the heading total are written onto lines already opened. The
 * withholdings, if there are any, fill the last line.
 */
#include "sheets/ConteudoA3.h"

namespace {

constexpr qsizetype TamanhoNome = 43;
constexpr qsizetype TamanhoMorada = 63;
constexpr qsizetype TamanhoCodigoDivisao = 5;

// The address line: the street and, when there is one, the place.
QString textoMorada(const CFornecedores& f)
{
    const QString local = f.Localidade.trimmed();
    if (local.isEmpty())
        return f.Morada;
    return (f.Morada + QStringLiteral(" - ") + local).left(TamanhoMorada);
}

} // namespace

std::array<QString, 5> ConteudoA3::pedacosConta(const QString& conta)
{
    // Cuts at fixed positions and skips the separators at 2, 5, 8 and 15, counted from 0:
    // "01.02.03.040506.A1" gives "01", "02", "03", "040506" and "A1", while "01.02" fills only the
    // first two pieces.
    return {conta.mid(0, 2), conta.mid(3, 2), conta.mid(6, 2), conta.mid(9, 6), conta.mid(16, 2)};
}

ConteudoA3 ConteudoA3::monta(const CCRubricas& arvore, const Opcoes& opcoes, const QString& local,
                             const QString& tcontrib)
{
    ConteudoA3 c;
    Totais totais;
    // Amounts are added while their line is the last one, so a line's totals
    // are those in force when the next line starts.
    auto nova = [&](Tipo tipo) -> std::size_t {
        if (!c.linhas.empty())
            c.linhas.back().totais = totais;
        c.linhas.push_back(Linha{});
        c.linhas.back().tipo = tipo;
        // An index is given instead of a reference because a later push_back may move the lines in
        // memory.
        return c.linhas.size() - 1;
    };
    int ordem = 1;

    for (int i = 1; i <= arvore.Count(); ++i) {
        const CRubricas& rubrica = arvore.Item(i);
        for (const CSubConta& sub : rubrica.CCSubContas) {
            // With the option off, "01.02" (5 characters) still takes up a line, left empty, while
            // "01.02.03" (8) is printed.
            if (!opcoes.imprimeCapDivisao && sub.Codigo.trimmed().size() <= TamanhoCodigoDivisao) {
                nova(Tipo::Vazia);
                continue;
            }
            Linha& l = c.linhas[nova(Tipo::SubConta)];
            l.conta = sub.Codigo;
            l.descricao = u' ' + sub.Titulo;
        }
        {
            Linha& l = c.linhas[nova(Tipo::Rubrica)];
            l.conta = rubrica.Conta;
            l.descricao = u' ' + rubrica.Titulo;
        }
        // The heading's payees start on the line below its title; its total
        // stands on the last payee's last line.
        std::size_t actual = nova(Tipo::Vazia);
        const int nFornecedores = rubrica.CCFornecedores.Count();
        for (int f = 1; f <= nFornecedores; ++f) {
            const CFornecedores& fornecedor = rubrica.CCFornecedores.Item(f);
            // The first payee uses the line opened before the loop; a heading without payees
            // leaves that line empty but for its total.
            if (f > 1)
                actual = nova(Tipo::Vazia);
            {
                Linha& l = c.linhas[actual];
                l.tipo = Tipo::Interessado;
                l.ordem = ordem;
                l.descricao = u' ' + fornecedor.Nome.left(TamanhoNome);
                l.contrib = fornecedor.Contrib;
            }
            const QString morada = textoMorada(fornecedor);
            if (!morada.trimmed().isEmpty()) {
                actual = nova(Tipo::Morada);
                c.linhas[actual].descricao = u' ' + morada;
            }
            if (!fornecedor.CodPost.trimmed().isEmpty()) {
                actual = nova(Tipo::CodPostal);
                c.linhas[actual].descricao = u' ' + fornecedor.CodPost;
            }
            const auto documentos = ConteudoFolha::Documentos::de(fornecedor, opcoes.parciaisUmDocumento);
            for (std::size_t n = 0; n < documentos.documentos.size(); ++n) {
                const ConteudoFolha::Documentos::Documento& documento = documentos.documentos[n];
                // The first document goes on the payee's last name or address line; only the later
                // ones open a line of their own.
                if (n > 0) {
                    actual = nova(Tipo::Documento);
                    c.linhas[actual].descricao = QStringLiteral("Idem");
                }
                Linha& l = c.linhas[actual];
                l.numero = documento.numero;
                l.data = documento.data;
                l.parcial = documento.parcial;
                totais.parciais += documento.parcial.value_or(Montante());
            }
            // `actual` is now the last document's line or, without documents, the last name or
            // address line.
            Linha& l = c.linhas[actual];
            l.nib = fornecedor.Nib.trimmed();
            l.soma = documentos.soma;
            totais.somas += documentos.soma;
            ++ordem;
        }
        const Montante total = arvore.TotalRubrica(i);
        c.linhas[actual].dotacao = total;
        totais.dotacoes += total;
    }

    // After the last heading's total, one line further down.
    Linha& ultima = c.linhas[nova(Tipo::Vazia)];
    const Montante descontos = arvore.TotalDescontos();
    if (descontos != Montante()) {
        ultima.tipo = Tipo::Tesouraria;
        ultima.ordem = ordem;
        ultima.descricao = QStringLiteral("O Tesou. da Deleg. de Contab. Pública de ") + local.trimmed();
        ultima.contrib = tcontrib;
        ultima.dotacao = descontos;
    }
    // No further line will be opened to close this one, so its totals are set here. They leave the
    // withholdings out: with heading totals of 900 and 100 withheld, this line carries 900 and
    // only `soma` shows 1000.
    ultima.totais = totais;
    c.soma = totais;
    c.soma.dotacoes += descontos;
    return c;
}
