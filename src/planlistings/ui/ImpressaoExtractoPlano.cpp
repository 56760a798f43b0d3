#include "planlistings/ui/ImpressaoExtractoPlano.h"

#include "printing/cPrinter.h"

#include "controls/EDiv.h"

#include <memory>

namespace ImpressaoExtractoPlano {

namespace {

// The layouts of a heading's records, by index.
enum Formato { Orcamento, Movimento, MovimentoComAviso, Fecho };

// Its columns' x, an amount's counted back from MX.
constexpr double XData = 0;
constexpr double XFolha = 13;
constexpr double XCentro = 37;
constexpr double XDocumento = 53;
constexpr double XCativos = 60;
constexpr double XExecutado = 30;
constexpr double XSaldo = 0;
// The amount columns end 30 mm apart; an amount keeps 1 mm clear of the end
// of the column before it, so that two read apart.
constexpr double LarguraValor = 29;

// An amount, ending 1 mm left of MX - x.
TextoRegisto montante(int celula, double x, double dy = 0, bool negrito = false)
{
    TextoRegisto t = TextoRegisto::daCelula(celula, x, dy, negrito);
    t.aDireita = true;
    t.doFim = true;
    t.largura = LarguraValor;
    return t;
}

std::vector<FormatoRegisto> formatos()
{
    using T = TextoRegisto;
    const std::vector<T> movimento = {T::daCelula(0, XData),     T::daCelula(1, XFolha),
                                      T::daCelula(2, XCentro),   T::daCelula(3, XDocumento),
                                      montante(4, XCativos),     montante(5, XExecutado),
                                      montante(6, XSaldo)};
    std::vector<T> comAviso = movimento;
    comAviso.insert(comAviso.end(), {T::doRotulo(QStringLiteral("Aviso de Lançamento Nº "), 13, 4),
                                     T::daCelula(7, 65, 4), T::daCelula(8, 85, 4)});
    std::vector<FormatoRegisto> r(4);
    r[Orcamento] = {{T::doRotulo(QStringLiteral("Orçamentado :"), XDocumento, 0, true), montante(0, XSaldo, 0, true)},
                    5};
    r[Movimento] = {movimento, 4};
    r[MovimentoComAviso] = {comAviso, 9};
    // The rule on the record's line, the totals 5 mm below it.
    r[Fecho] = {{T::doRotulo(QStringLiteral("Totalizadores de movimento : "), 0, 5, true),
                 montante(0, XCativos, 5, true), montante(1, XExecutado, 5, true), montante(2, XSaldo, 5, true)},
                5,
                0.0};
    return r;
}

LinhaListagem registo(Formato formato, std::vector<CelulaListagem> celulas,
                      LinhaListagem::Tipo tipo = LinhaListagem::Tipo::Detalhe)
{
    LinhaListagem l;
    l.tipo = tipo;
    l.formato = formato;
    l.celulas = std::move(celulas);
    return l;
}

} // namespace

ListagemPreparada listagem(const QString& documento, const Cabecalho& c,
                           const std::vector<ExtractoPlano::Rubrica>& rubricas)
{
    DescricaoListagem d;
    d.titulo = documento;
    d.tituloPagina = QStringLiteral("Extracto de Movimentos de Contas");
    d.entidade = c.entidade;
    d.periodo = c.periodo;
    d.criterios = {{QStringLiteral("Centro de Custo.: "), c.centroCusto, 80, 37}};
    // The heading of each group, on every page of its run.
    auto contas = std::make_shared<std::vector<std::pair<QString, QString>>>();
    contas->reserve(rubricas.size());
    for (const ExtractoPlano::Rubrica& r : rubricas)
        contas->emplace_back(r.codigo, r.titulo);
    d.cabecalhoGrupo = [contas](cPrinter& job, int grupo, int) {
        if (grupo < 0 || std::size_t(grupo) >= contas->size())
            return;
        const auto& [codigo, titulo] = (*contas)[std::size_t(grupo)];
        job.PFont(QStringLiteral("courier new"), 10);
        job.L(QStringLiteral("Conta...: ") + codigo, 37, 0);
        job.L(QStringLiteral("Titulo..: ") + titulo, 42, 0);
    };
    d.colunas = {{QStringLiteral("Data"), XData, false, {}},
                 {QStringLiteral("Folha"), XFolha, false, {}},
                 {QStringLiteral("C.Custo"), XCentro, false, {}},
                 {QStringLiteral("Doc."), XDocumento, false, {}},
                 {QStringLiteral("Cativos"), XCativos, false, {}, true, true},
                 {QStringLiteral("Executado"), XExecutado, false, {}, true, true},
                 {QStringLiteral("Saldo"), XSaldo, false, {}, true, true}};
    d.primeiraLinha = 64;
    d.margemSalto = 20;
    d.formatos = formatos();
    // A row is tested for the break on its own line: a notice under it
    // stays with it.
    d.saltoNaPrimeiraLinha = true;
    d.transporte = TransporteListagem::NoPe;
    d.rotuloTransporte = QStringLiteral("Continua...");
    d.xTransporte = 0;
    d.temTotais = false;
    // The rule and totals go whole to a new page when they would reach the
    // footer.
    d.totaisAteAoRodape = true;

    std::vector<LinhaListagem> linhas;
    for (const ExtractoPlano::Rubrica& rubrica : rubricas) {
        LinhaListagem abertura;
        abertura.abreGrupo = true;
        linhas.push_back(std::move(abertura));
        linhas.push_back(registo(Orcamento, {rubrica.orcamentado}));
        for (const ExtractoPlano::Movimento& m : rubrica.movimentos) {
            std::vector<CelulaListagem> celulas = {celulaTexto(Diversos.GDiaMes(m.data)),
                                                   celulaTexto(m.folha),
                                                   celulaTexto(m.centroCusto),
                                                   celulaTexto(m.documento),
                                                   m.cativo ? CelulaListagem(m.valor) : CelulaListagem(),
                                                   m.cativo ? CelulaListagem() : CelulaListagem(m.valor),
                                                   m.saldo};
            if (m.aviso.isEmpty()) {
                linhas.push_back(registo(Movimento, std::move(celulas)));
                continue;
            }
            celulas.push_back(m.aviso);
            celulas.push_back(QStringLiteral("Data:") + Diversos.GData(m.dataAviso));
            linhas.push_back(registo(MovimentoComAviso, std::move(celulas)));
        }
        linhas.push_back(
            registo(Fecho, {rubrica.cativos, rubrica.executado, rubrica.saldo}, LinhaListagem::Tipo::Subtotal));
    }
    return {std::move(d), std::move(linhas)};
}

} // namespace ImpressaoExtractoPlano
