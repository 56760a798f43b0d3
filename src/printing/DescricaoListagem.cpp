/*
 * Turns a layout variant into a listing description by starting from the struct's defaults and
 * overriding just what that layout changes. The caller then adds what belongs to the listing
 * itself, such as its columns, entity and criterion values. The vertical positions depend on one
 * another: criteria, rule, column titles, second rule, any carried line and first row must follow
 * in increasing y, or they print over each other.
 */
#include "printing/DescricaoListagem.h"

DescricaoListagem DescricaoListagem::variante(VarianteListagem v)
{
    DescricaoListagem d;
    // There is no default case: a variant without a case of its own would come out with the plain
    // defaults.
    switch (v) {
    case VarianteListagem::MovimentoOrdenados:
        d.titulo = QStringLiteral("Diário de Movimento de Ordenados");
        // The values stay empty for the listing to fill. The lines form two columns, at x 0 and
        // 80, and end at y 40, above the default rule at 50.
        d.criterios = {{QStringLiteral("Rúbrica.......: "), {}, 0, 35},
                       {QStringLiteral("Centro Custo..: "), {}, 0, 40},
                       {QStringLiteral("Data Inicial....: "), {}, 80, 35},
                       {QStringLiteral("Data Final......: "), {}, 80, 40}};
        break;
    case VarianteListagem::DiarioOrcamento:
        d.margemSalto = 20;
        d.rotuloTotais = QStringLiteral("Total......................:");
        // Rows still break 20 mm above MY, but the totals line may use the space below that, down
        // to the footer's band, rather than open a new page.
        d.totaisAteAoRodape = true;
        d.rodapeAoCancelar = true;
        break;
    case VarianteListagem::CativosEmAberto:
        d.margemSalto = 20;
        break;
    case VarianteListagem::ListagemPlano:
        d.fonteCorpo.tamanho = 9;
        d.tamanhoNegrito = 9;
        d.primeiraLinha = 62;
        d.margemSalto = 20;
        d.rotuloTransporte = QStringLiteral("Transporte.................................: ");
        d.xTransporte = 39;
        // With rows breaking at MY - 20, the carried line sits 4 mm below the break line, at a
        // fixed height however full the page is.
        d.transporteAcimaDoFim = 16;
        d.rotuloTotais = QStringLiteral("Totalizadores..............................: ");
        d.xTotais = 39;
        // The rule takes the next line's position and the totals go 5 mm below it: if the next row
        // would stand at 200, the rule is at 200 and the totals at 205.
        d.reguaTotais = true;
        d.espacoTotais = 5;
        d.totaisAteAoRodape = true;
        d.rodapeAoCancelar = true;
        break;
    case VarianteListagem::BalancoExecucaoPlano:
        d.margemSalto = 20;
        // The first page keeps the default 63, so rows on later pages start 3 mm lower;
        // linhaAposSalto() picks this value.
        d.primeiraLinhaSeguinte = 66;
        d.rotuloTransporte = QStringLiteral("Transporte :");
        d.xTransporte = 39;
        d.rotuloTotais = QStringLiteral("Totalizadores :");
        d.xTotais = 39;
        break;
    case VarianteListagem::DiarioFornecedores:
        d.titulo = QStringLiteral("Diário de Movimentos de Fornecedores (Facturas)");
        // The whole header moves down 5 mm from the defaults, and the first row with it, from 63
        // to 68.
        d.yReguaCriterios = 55;
        d.yTitulos = 60;
        d.yReguaTitulos = 62;
        d.primeiraLinha = 68;
        d.margemSalto = 25;
        d.rotuloTransporte = QStringLiteral("Sub Total ...:");
        d.xTransporte = 110;
        d.rotuloTotais = QStringLiteral("Total ...:");
        d.xTotais = 110;
        d.totaisAteAoRodape = true;
        break;
    case VarianteListagem::BalanceteFornecedores:
        d.titulo = QStringLiteral("Balancete de Fornecedores");
        // The page header shows this longer title, while titulo still names the document.
        d.tituloPagina = QStringLiteral("Balancete de Movimentos de Fornecedores");
        d.criterios = {{QStringLiteral("Fornecedor: "), {}, 0, 40},
                       {QStringLiteral("C.Custo...: "), {}, 0, 45},
                       {QStringLiteral("Situação..: "), {}, 0, 50},
                       {QStringLiteral("Familia...: "), {}, 0, 55}};
        // Four criteria at 5 mm steps reach y 55, past the default rule at 50, so the rule and all
        // below it move down.
        d.yReguaCriterios = 60;
        d.yTitulos = 65;
        d.yReguaTitulos = 66;
        d.fonteCorpo.tamanho = 8;
        d.primeiraLinha = 75;
        d.margemSalto = 20;
        d.tamanhoNegrito = 9;
        d.transporte = TransporteListagem::NoPeENaCabeca;
        d.rotuloTransporte = QStringLiteral("a Transportar ..");
        d.xTransporte = 30;
        d.rotuloTransporteCabeca = QStringLiteral("Transporte ..");
        // Falls between the titles' rule at 66 and the first row at 75; moving either of those
        // means checking this too.
        d.yTransporteCabeca = 71;
        d.rotuloTotais = QStringLiteral("TOTAIS  ..");
        d.xTotais = 30;
        d.totaisAteAoRodape = true;
        break;
    case VarianteListagem::ExtratoFornecedor:
        // Each supplier a run of pages numbered by its header, from its
        // opening balance to its totals line.
        d.titulo = QStringLiteral("Extracto de Movimentos de Fornecedores");
        d.yReguaCriterios = 60;
        d.yTitulos = 65;
        d.yReguaTitulos = 67;
        d.primeiraLinha = 80;
        d.saltoNaPrimeiraLinha = true;
        d.transporte = TransporteListagem::NoPeENaCabeca;
        d.rotuloTransporte = QStringLiteral(" a Transportar .....");
        d.xTransporte = 10;
        d.rotuloTransporteCabeca = QStringLiteral("Transporte.........");
        // On a group's first page the opening balance label takes this same place, so the first
        // row at 80 has to clear both.
        d.yTransporteCabeca = 75;
        d.rotuloAberturaGrupo = QStringLiteral("Saldo Anterior  .......");
        d.rotuloTotais = QStringLiteral("Totais.........");
        d.xTotais = 10;
        d.totaisAteAoRodape = true;
        // The header numbers each supplier's own pages, and the job's running count would
        // contradict it.
        d.numeraPaginas = false;
        break;
    case VarianteListagem::HistoricoRubrica:
        d.titulo = QStringLiteral("Listagem do Histórico das Rúbricas");
        d.tituloPagina = QStringLiteral("Listagem do Histórico Periódico das Rúbricas ");
        // Three titles serve three places: titulo names the document, tituloPagina heads the page
        // and this one captions the destination prompt.
        d.tituloPergunta = QStringLiteral("Histórico das Rúbricas");
        d.cabecalho = EstiloCabecalho::Linha;
        d.paisagem = true;
        // This header is a single title on a rule at y 10, so rows can start far higher than the
        // default 63.
        d.primeiraLinha = 18;
        d.margemSalto = 30;
        // A record that starts above the break line may run on into the 30 mm left below it,
        // instead of moving whole to the next page.
        d.saltoNaPrimeiraLinha = true;
        d.transporte = TransporteListagem::Nenhum;
        d.temTotais = false;
        break;
    case VarianteListagem::Tabelas:
        d.cabecalho = EstiloCabecalho::Tabela;
        // The Tabela header ends with the page title at y 15, which lets the rules and titles
        // stand well above their defaults.
        d.yReguaCriterios = 27;
        d.yTitulos = 32;
        d.yReguaTitulos = 33;
        d.primeiraLinha = 38;
        d.saltoNaPrimeiraLinha = true;
        d.transporte = TransporteListagem::Nenhum;
        d.temTotais = false;
        d.tituloPergunta = QStringLiteral("Impressão");
        d.mensagemPergunta = QStringLiteral("Tipo de Listagem pretendida");
        // Without the progress window there is no cancel button either, so rodapeAoCancelar is
        // left at its default.
        d.mostraProgresso = false;
        d.avisaSemRegistos = true;
        d.textoSemRegistos = QStringLiteral("Não existem movimentos!");
        break;
    }
    return d;
}
