/*
 * Prints listings page by page on a cPrinter, from a description of their layout and a list of
 * rows. The Executa functions ask for the destination and hand the rows to compoe, which opens the
 * document and runs imprime for each listing. imprime sends each row to imprimeLinha or abreGrupo;
 * a printed row first lets saltaSe call Salto if it would pass the end of the page, and later adds
 * its amounts to totais_. linha_ holds where the next row goes. The body font is the resting
 * state: rows, carries and totals put it back after using another.
 */
#include "printing/ImpressaoListagem.h"

#include "printing/PerguntaDestino.h"
#include "printing/RodapeListagem.h"
#include "printing/cPrinter.h"

#include "controls/EDiv.h"
#include "controls/Dialogo.h"

#include <algorithm>
#include <span>

ImpressaoListagem::ImpressaoListagem(cPrinter& job, const DescricaoListagem& descricao)
    : job_(job)
    , d_(descricao)
    , totais_(descricao.colunas.size())
{
}

void ImpressaoListagem::fonteNegrito()
{
    job_.PFont(QStringLiteral("Times New Roman"), d_.tamanhoNegrito, true);
}

double ImpressaoListagem::tamanhoTransporte() const { return d_.tamanhoTransporte.value_or(d_.tamanhoNegrito); }

void ImpressaoListagem::fonteTransporte()
{
    job_.PFont(QStringLiteral("Times New Roman"), tamanhoTransporte(), true);
}

void ImpressaoListagem::fonteCorpo()
{
    const FonteTexto& f = d_.fonteCorpo;
    job_.PFont(f.nome, f.tamanho, f.negrito, f.italico, f.sublinhado);
}

void ImpressaoListagem::CabListagem(int pagina)
{
    // This style has neither column titles nor period and criteria, and leaves early in the body
    // font that the rows expect.
    if (d_.cabecalho == EstiloCabecalho::Linha) {
        job_.PFont(QStringLiteral("Times New Roman"), 12);
        job_.C(d_.tituloDaPagina(), 10);
        job_.PLine(10, 0, 10, job_.MX(), 1);
        if (d_.extraCabecalho)
            d_.extraCabecalho(job_, pagina);
        fonteCorpo();
        return;
    }
    if (d_.cabecalho == EstiloCabecalho::Tabela) {
        job_.PFont(QStringLiteral("Times New Roman"), 16, true);
        job_.L(d_.entidade, 8, 0);
        job_.PFont(QStringLiteral("Times New Roman"), 12, d_.tituloPaginaNegrito);
        job_.L(d_.tituloDaPagina(), 15, 0);
        job_.PFont(QStringLiteral("Times New Roman"), 10);
    } else if (d_.cabecalho == EstiloCabecalho::Mapa) {
        job_.PFont(QStringLiteral("Times New Roman"), 12, true);
        job_.C(d_.entidade, 10);
        job_.C(QStringLiteral("ZOZIRI VADIDUZA ZIR IRUZOR"), 17);
        job_.C(d_.tituloDaPagina(), 22);
    } else {
        job_.PFont(QStringLiteral("arial"), 14);
        job_.C(d_.entidade, 10);
        job_.C(QStringLiteral("ZOZIRI VADIDUZA ZIR IRUZOR"), 20);
        job_.C(d_.tituloDaPagina(), 25);
    }
    if (!d_.periodo.isEmpty()) {
        job_.PFont(QStringLiteral("arial"), 10);
        job_.C(d_.periodo, 30);
    }
    if (!d_.criterios.empty()) {
        const FonteTexto& f = d_.fonteCriterios;
        job_.PFont(f.nome, f.tamanho, f.negrito, f.italico, f.sublinhado);
        for (const CriterioCabecalho& c : d_.criterios)
            job_.L(c.rotulo + c.valor, c.y, c.x);
    }
    const int mx = job_.MX();
    if (d_.reguaCriterios)
        job_.PLine(d_.yReguaCriterios, 0, d_.yReguaCriterios, mx, 1);
    job_.PFont(QStringLiteral("Times New Roman"), d_.tamanhoTitulos, true);
    for (const ColunaListagem& col : d_.colunas) {
        if (col.oculta)
            continue;
        if (col.valor || col.aDireita)
            job_.r(col.titulo, d_.yTitulos, xDe(col.x, col.doFim));
        else
            job_.L(col.titulo, d_.yTitulos, xDe(col.x, col.doFim));
    }
    job_.PLine(d_.yReguaTitulos, 0, d_.yReguaTitulos, mx, 1);
    if (d_.extraCabecalho)
        d_.extraCabecalho(job_, pagina);
    // grupo_ is -1 until abreGrupo raises it, so a listing without groups does not call this.
    if (d_.cabecalhoGrupo && grupo_ >= 0)
        d_.cabecalhoGrupo(job_, grupo_, pagina);
    fonteCorpo();
}

void ImpressaoListagem::LinhaTransporte(double y, const QString& rotulo, double x, std::optional<double> tamanho)
{
    // With a size of their own for labels, the font is set twice: for the label and again for the
    // amounts. Otherwise both use the font the caller set, and tamanho has no effect.
    if (d_.tamanhoRotulos) {
        job_.PFont(QStringLiteral("Times New Roman"), *d_.tamanhoRotulos, true);
        job_.L(rotulo, y, x);
        job_.PFont(QStringLiteral("Times New Roman"), tamanho.value_or(d_.tamanhoNegrito), true);
    } else {
        job_.L(rotulo, y, x);
    }
    for (std::size_t i = 0; i < d_.colunas.size(); ++i) {
        const ColunaListagem& col = d_.colunas[i];
        if (col.valor && !col.oculta)
            job_.rAjustado(Diversos.FDNum(total(i), int16_t(d_.casasDecimais)), y, xDe(col.x, col.doFim),
                           col.largura.value_or(0));
    }
}

Montante ImpressaoListagem::total(std::size_t coluna) const
{
    // A calculated column is worked out from the totals, not from the sum of its rows, and comes
    // before a difference if both are set.
    if (d_.colunas[coluna].calculada)
        return d_.colunas[coluna].calculada(totais_);
    const auto& diferenca = d_.colunas[coluna].diferenca;
    if (!diferenca)
        return totais_[coluna];
    const auto [a, b] = *diferenca;
    // An index outside the columns counts as zero: {2, -1} gives just the total of column 2.
    const auto soma = [&](int i) {
        return i >= 0 && std::size_t(i) < totais_.size() ? totais_[std::size_t(i)] : Montante();
    };
    return soma(a) - soma(b);
}

// With MX() at 210, an x of 30 counted from the end is 180.
double ImpressaoListagem::xDe(double x, bool doFim) const { return doFim ? job_.MX() - x : x; }

double ImpressaoListagem::linhaDeSalto(bool total) const
{
    // A totals row may have a limit of its own, the top of the footer's band, in place of the one
    // for details.
    if (total && d_.totaisAteAoRodape)
        return job_.MY() - AlturaRodapeListagem;
    return d_.linhaSalto.value_or(job_.MY() - d_.margemSalto);
}

bool ImpressaoListagem::testaInteiro(bool total) const
{
    // Tells whether a break test counts a record's whole height or its first line alone.
    return !d_.saltoNaPrimeiraLinha || (total && d_.totaisAteAoRodape);
}

bool ImpressaoListagem::saltaSe(double extensao, bool total)
{
    if (linha_ + extensao < linhaDeSalto(total))
        return false;
    Salto();
    return true;
}

bool ImpressaoListagem::testaSalto(int linhas) { return saltaSe((linhas - 1) * d_.passo); }

void ImpressaoListagem::Salto()
{
    linha_ += d_.espacoTransporte;
    if (d_.transporte != TransporteListagem::Nenhum) {
        // Never inside the footer's band, whatever line the body reached.
        const double y = d_.transporteAcimaDoFim ? job_.MY() - *d_.transporteAcimaDoFim
                                                 : std::min(linha_, job_.MY() - AlturaRodapeListagem);
        fonteTransporte();
        LinhaTransporte(y, d_.rotuloTransporte, d_.xTransporte, tamanhoTransporte());
        fonteCorpo();
    }
    // The footer belongs to the page being left, so it comes before PNP, and the header after it
    // gets the raised number.
    RodapeListagem(job_, true, QString(), d_.numeraPaginas);
    ++pagina_;
    job_.PNP();
    CabListagem(pagina_);
    // The head repeats the same totals as the foot, as no row is added in between.
    if (d_.transporte == TransporteListagem::NoPeENaCabeca) {
        fonteTransporte();
        LinhaTransporte(d_.yTransporteCabeca, d_.rotuloTransporteCabeca, d_.xTransporte, tamanhoTransporte());
        fonteCorpo();
    }
    linha_ = d_.linhaAposSalto();
}

QString ImpressaoListagem::textoCelula(const CelulaListagem& celula) const
{
    if (const auto* t = std::get_if<QString>(&celula))
        return *t;
    if (const auto* m = std::get_if<Montante>(&celula))
        return Diversos.FDNum(*m, int16_t(d_.casasDecimais));
    return {};
}

void ImpressaoListagem::imprimeCelulas(const std::vector<CelulaListagem>& celulas, double y, bool cortaTextos)
{
    // A row with fewer cells leaves the last columns blank, and cells beyond the columns are not
    // printed.
    const std::size_t n = std::min(celulas.size(), d_.colunas.size());
    for (std::size_t i = 0; i < n; ++i) {
        const ColunaListagem& col = d_.colunas[i];
        if (std::holds_alternative<std::monostate>(celulas[i]) || col.oculta)
            continue;
        const QString texto = textoCelula(celulas[i]);
        if (col.valor || col.aDireita)
            job_.rAjustado(texto, y, xDe(col.x, col.doFim), col.largura.value_or(0));
        else
            job_.L(texto, y, xDe(col.x, col.doFim), cortaTextos ? col.largura : std::nullopt);
    }
}

void ImpressaoListagem::somaTotais(const LinhaListagem& linha)
{
    // Subtotal rows are left out, or their amounts would count twice; semTotais keeps a detail row
    // out as well.
    if (linha.tipo != LinhaListagem::Tipo::Detalhe || linha.semTotais)
        return;
    // Only the row's own cells are read; those in seguintes are printed but not added.
    const std::size_t colunas = std::min(linha.celulas.size(), d_.colunas.size());
    for (std::size_t i = 0; i < colunas; ++i)
        if (const auto* m = std::get_if<Montante>(&linha.celulas[i]); m && d_.colunas[i].somada())
            totais_[i] += *m;
}

void ImpressaoListagem::imprimeRegisto(const LinhaListagem& linha, const FormatoRegisto& formato)
{
    // The record reaches down to its lowest text: offsets 0, 4 and 8 give an extent of 8.
    double extensao = 0;
    for (const TextoRegisto& t : formato.textos)
        extensao = std::max(extensao, t.dy);
    const bool total = linha.tipo == LinhaListagem::Tipo::Subtotal;
    // A record too tall even for a fresh page is tested by its first line alone; breaking for its
    // whole height would waste the rest of this page and still not fit it.
    const bool cabeNumaPagina = d_.linhaAposSalto() + extensao < linhaDeSalto(total);
    linha_ += linha.espacoAntes;
    if (!formato.semSalto)
        saltaSe(cabeNumaPagina && testaInteiro(total) ? extensao : 0, total);
    // The font changes only where a text asks for another, so that a long
    // listing in one font never measures with a new font.
    const FonteTexto corpo = d_.fonteCorpo;
    std::optional<FonteTexto> actual;
    for (const TextoRegisto& t : formato.textos) {
        // A negative celula asks for the fixed label; a cell the row lacks stays empty and is
        // skipped.
        QString texto;
        if (t.celula < 0)
            texto = t.rotulo;
        else if (std::size_t(t.celula) < linha.celulas.size())
            texto = textoCelula(linha.celulas[std::size_t(t.celula)]);
        if (texto.isEmpty())
            continue;
        FonteTexto f = corpo;
        f.negrito = t.negrito;
        f.italico = t.italico;
        f.tamanho = t.tamanho.value_or(corpo.tamanho);
        if (f != actual) {
            job_.PFont(f.nome, f.tamanho, f.negrito, f.italico, f.sublinhado);
            actual = f;
        }
        const double x = xDe(t.x, t.doFim);
        if (t.aDireita)
            job_.rAjustado(texto, linha_ + t.dy, x, t.largura.value_or(0));
        else
            job_.L(texto, linha_ + t.dy, x, t.largura);
    }
    if (actual && *actual != corpo)
        fonteCorpo();
    if (formato.regua)
        job_.PLine(linha_ + *formato.regua, 0, linha_ + *formato.regua, job_.MX(), 1);
    // After the texts, so a carry printed by the break above does not include this record yet.
    somaTotais(linha);
    linha_ += formato.passo + linha.espacoDepois;
}

void ImpressaoListagem::imprimeLinha(const LinhaListagem& linha)
{
    if (linha.formato >= 0 && std::size_t(linha.formato) < d_.formatos.size()) {
        imprimeRegisto(linha, d_.formatos[std::size_t(linha.formato)]);
        return;
    }
    // A record is kept whole on one page when a page can hold it; a longer
    // one starts where it is and goes on over the breaks it needs.
    const int n = linha.numeroLinhas();
    const bool total = linha.tipo == LinhaListagem::Tipo::Subtotal;
    const double extensao = (n - 1) * d_.passo;
    const bool cabeNumaPagina = d_.linhaAposSalto() + extensao < linhaDeSalto(total);
    linha_ += linha.espacoAntes;
    saltaSe(cabeNumaPagina && testaInteiro(total) ? extensao : 0, total);
    const bool detalhe = linha.tipo == LinhaListagem::Tipo::Detalhe;
    const bool negrito = !detalhe || linha.negrito;
    // Set after saltaSe, because Salto leaves the body font behind.
    if (negrito)
        fonteNegrito();
    imprimeCelulas(linha.celulas, linha_, detalhe);
    // Added once printed, so that a break inside the record carries them.
    somaTotais(linha);
    for (const auto& seguinte : linha.seguintes) {
        // Each following line may break the page by itself, unless saltoNaPrimeiraLinha leaves
        // that to the record's first line. A break resets the font, so bold is set again.
        linha_ += d_.passo;
        if (!d_.saltoNaPrimeiraLinha && testaSalto() && negrito)
            fonteNegrito();
        imprimeCelulas(seguinte, linha_, detalhe);
    }
    if (negrito)
        fonteCorpo();
    linha_ += d_.passo + linha.espacoDepois;
}

void ImpressaoListagem::imprimeTotais()
{
    if (d_.reguaTotais) {
        // The rule goes with its totals line to a new page.
        saltaSe(d_.espacoTotais, true);
        job_.PLine(linha_, 0, linha_, job_.MX(), 1);
        linha_ += d_.espacoTotais;
    } else {
        linha_ += d_.espacoTotais;
        saltaSe(0, true);
    }
    fonteNegrito();
    LinhaTransporte(linha_, d_.rotuloTotais, d_.xTotais);
    fonteCorpo();
}

void ImpressaoListagem::abreGrupo(const LinhaListagem& abertura)
{
    // The previous group is closed while totais_, grupo_ and pagina_ are still its own. At a
    // listing's first row no page is open yet and there is nothing to close.
    if (emPagina_) {
        fechaPagina();
        job_.PNP();
    }
    ++grupo_;
    pagina_ = 1;
    // The opening row is not printed as a row: its amounts are the group's starting totals.
    // Columns without one, or not summed, start from zero.
    for (std::size_t i = 0; i < totais_.size(); ++i) {
        const auto* m = i < abertura.celulas.size() ? std::get_if<Montante>(&abertura.celulas[i]) : nullptr;
        totais_[i] = m && d_.colunas[i].somada() ? *m : Montante();
    }
    CabListagem(pagina_);
    if (!d_.rotuloAberturaGrupo.isEmpty()) {
        fonteTransporte();
        LinhaTransporte(d_.yTransporteCabeca, d_.rotuloAberturaGrupo, d_.xTransporte, tamanhoTransporte());
        fonteCorpo();
    }
    linha_ = d_.primeiraLinha;
    emPagina_ = true;
}

void ImpressaoListagem::fechaPagina()
{
    // Totals come first as they may themselves break to a new page, whose footer is then the one
    // printed here.
    if (d_.temTotais)
        imprimeTotais();
    RodapeListagem(job_, true, QString(), d_.numeraPaginas);
}

bool ImpressaoListagem::imprime(const std::vector<LinhaListagem>& linhas)
{
    pagina_ = 1;
    grupo_ = -1;
    std::fill(totais_.begin(), totais_.end(), Montante());
    // Groups with page runs of their own each open their first page.
    emPagina_ = linhas.empty() || !linhas.front().abreGrupo;
    // An empty list still gets a header, and fechaPagina closes its page like the others.
    if (emPagina_) {
        CabListagem(pagina_);
        linha_ = d_.primeiraLinha;
    }
    for (const LinhaListagem& linha : linhas) {
        // Stopping leaves out the totals; the footer is printed only on request and when a page is
        // open.
        if (d_.mostraProgresso && !job_.Wait()) {
            if (d_.rodapeAoCancelar && emPagina_)
                RodapeListagem(job_, true, QString(), d_.numeraPaginas);
            return false;
        }
        if (linha.abreGrupo)
            abreGrupo(linha);
        else
            imprimeLinha(linha);
    }
    fechaPagina();
    return true;
}

namespace {

// A new document of the listings on the job, each from a page of its own,
// then Show. The first names the document and sets its orientation.
bool compoe(cPrinter& job, int16_t EC, std::span<const ListagemPreparada> partes)
{
    // partes must hold at least one listing, which both callers see to. Without paisagem no
    // orientation is passed, rather than portrait.
    const DescricaoListagem& descricao = partes.front().descricao;
    const std::optional<int> orientacao = descricao.paisagem ? std::optional<int>(1) : std::nullopt;
    job.setPrintPageNumbers(descricao.numeraPaginas);
    if (job.Init(nullptr, descricao.titulo, 0, DestinoImpressao(EC), orientacao) != 0)
        return job.Show(); // tells the user the document could not be made
    for (std::size_t i = 0; i < partes.size(); ++i) {
        if (i > 0)
            job.PNP();
        // A new ImpressaoListagem per listing, so that totals, groups and page numbers start
        // afresh.
        ImpressaoListagem(job, partes[i].descricao).imprime(partes[i].linhas);
    }
    return job.Show(true, 4, true);
}

} // namespace

bool ExecutaListagem(cPrinter& job, const QString& tituloPergunta, const QString& mensagemPergunta,
                     const std::function<std::optional<ListagemPreparada>()>& prepara, const QString& opcaoEcran,
                     const QString& opcaoImpressora)
{
    // Asked before prepara runs, so that a refusal costs no calculation.
    const int16_t EC = PerguntaDestino(tituloPergunta, mensagemPergunta, opcaoEcran, opcaoImpressora);
    if (EC == 0)
        return false;
    const std::optional<ListagemPreparada> listagem = prepara();
    if (!listagem)
        return false;
    return compoe(job, EC, std::span(&*listagem, 1));
}

bool ExecutaListagens(cPrinter& job, const QString& tituloPergunta, const QString& mensagemPergunta,
                      const std::vector<ListagemPreparada>& partes)
{
    // Checked before the question, as compoe reads the first part.
    if (partes.empty())
        return false;
    const int16_t EC = PerguntaDestino(tituloPergunta, mensagemPergunta);
    return EC != 0 && compoe(job, EC, partes);
}

bool ExecutaListagem(cPrinter& job, const DescricaoListagem& descricao,
                     const std::function<std::vector<LinhaListagem>()>& calculaLinhas)
{
    return ExecutaListagem(
        job, descricao.tituloPergunta.isEmpty() ? descricao.titulo : descricao.tituloPergunta,
        descricao.mensagemPergunta, [&]() -> std::optional<ListagemPreparada> {
            ListagemPreparada l {descricao, calculaLinhas()};
            // Without avisaSemRegistos an empty listing goes on and prints as a page without rows.
            if (l.linhas.empty() && descricao.avisaSemRegistos) {
                Dialogo::mensagem(Dialogo::Icone::Nenhum, descricao.textoSemRegistos);
                return std::nullopt;
            }
            return l;
        },
        descricao.opcaoEcran, descricao.opcaoImpressora);
}
