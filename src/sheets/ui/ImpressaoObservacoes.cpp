#include "sheets/ui/ImpressaoObservacoes.h"

#include "core/MainMod.h"
#include "core/TextoImpresso.h"
#include "printing/ControloImpressao.h"
#include "printing/cPrinter.h"
#include "sheets/ui/ModeloObservacoes.h"
#include "sheets/ui/NovaPaginaFolha.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace {

using E = ModeloObservacoes::Elemento;

const QString Courier = QStringLiteral("courier new");
const QString Times = QStringLiteral("Times New Roman");
const QString Titulo = QStringLiteral("OBSERVAÇÕES");
const QString Selo = QStringLiteral("(assinatura autenticada com selo branco)");
const QString Nota =
    QStringLiteral("NOTA - O Responsável pelo processamento deverá rubricar o final das Observações");
const QString RotuloIliquido = QStringLiteral("Importa esta folha na quantia ilíquida de :");
const QString RotuloLiquido = QStringLiteral("Importa esta folha na quantia líquida de :");

// Special text: 126 characters a line, or up to a line break.
constexpr int16_t LarguraTexto = 126;
constexpr double XTexto = 6;
// Amount words: lines of 80 characters, two of them printed.
constexpr int16_t LarguraPalavras = 80;
constexpr qsizetype LinhasPalavras = 2;
constexpr double PassoTexto = 4;
// What a page keeps free above its closing note.
constexpr double FolgaNota = 15;

// Draws one observations layout on the job, keeping the running position.
class DesenhoObservacoes {
public:
    DesenhoObservacoes(cPrinter& prt, const ModeloObservacoes& m, std::function<void()> novaPagina)
        : prt_(prt)
        , m_(m)
        , novaPagina_(std::move(novaPagina))
        , limitePagina_(prt.MY() - FolgaNota)
    {
    }

    void titulo()
    {
        prt_.PFont(Courier, 12, true);
        if (m_.tituloCentrado)
            prt_.C(Titulo, m_.yTitulo);
        else
            prt_.L(Titulo, m_.yTitulo, m_.xTitulo);
        nota();
        y_ = m_.yAposTitulo;
    }

    void textoEspecial(QString resto)
    {
        prt_.PFont(Times, 10);
        const std::optional<double> largura = larguraAte(XTexto);
        while (!resto.isEmpty()) {
            QString linha;
            const QString antes = resto;
            resto = ProximaLinhaTexto(resto, LarguraTexto, linha);
            // A line of wide letters can still pass the room of the texts (the
            // printable width, or the half of an A3 sheet): it breaks there,
            // and what is left opens the next line.
            const QString cabe = largura ? prt_.CortaTexto(linha, *largura, false) : linha;
            if (cabe.size() < linha.size()) {
                const bool fimDeLinha = antes.left(antes.size() - resto.size()).contains(u'\n');
                resto = linha.mid(cabe.size()) + (fimDeLinha ? QStringLiteral("\n") : QString()) + resto;
                linha = cabe;
            }
            desceSeNaoCabe(0);
            prt_.L(linha, y_, XTexto);
            y_ += PassoTexto;
            if (y_ >= m_.limiteTextoEspecial)
                break;
        }
        y_ += 3;
    }

    void blocos(const std::vector<ObservacoesImpressas::Bloco>& blocos)
    {
        prt_.PFont(Courier, 10);
        for (const ObservacoesImpressas::Bloco& b : blocos) {
            if (passouLimite())
                break;
            bool primeira = true;
            for (const QString& l : b.linhas) {
                if (passouLimite())
                    break;
                desceSeNaoCabe(0);
                // The pair's number stands on its block's first line.
                if (primeira)
                    prt_.L(QString::number(b.numero) + u'-', y_, 0);
                primeira = false;
                prt_.L(l, y_, 10);
                y_ += PassoTexto;
            }
            y_ += 3;
        }
    }

    void gerais(const std::optional<QStringList>& linhas)
    {
        prt_.PFont(Courier, 10);
        y_ += 3;
        if (!linhas) {
            y_ += 10;
            return;
        }
        for (const QString& l : *linhas) {
            if (passouLimite())
                break;
            desceSeNaoCabe(0);
            prt_.L(l, y_, 6);
            y_ += PassoTexto;
        }
        y_ += 5;
    }

    // From the responsible's line on, each element in the layout's order.
    void fim(const ObservacoesImpressas& o, Montante bruto, std::optional<Montante> liquido)
    {
        const QStringList palavrasBruto = LinhasPorExtenso(bruto, LarguraPalavras).mid(0, LinhasPalavras);
        const QStringList palavrasLiquido =
            liquido ? LinhasPorExtenso(*liquido, LarguraPalavras).mid(0, LinhasPalavras) : QStringList{};
        auto palavras = [&](E e) -> const QStringList& {
            return e == E::Liquido ? palavrasLiquido : palavrasBruto;
        };
        auto desenha = [&](E e) { return e != E::Liquido || liquido.has_value(); };
        // How far an element reaches below its own y.
        auto altura = [&](const ModeloObservacoes::Passo& p) {
            if (p.elemento != E::Iliquido && p.elemento != E::Liquido)
                return 0.0;
            return PassoTexto * double(std::max<qsizetype>(1, palavras(p.elemento).size()));
        };

        const AssinaturasFolha& a = o.assinaturas;
        for (std::size_t i = 0; i < m_.fim.size(); ++i) {
            const ModeloObservacoes::Passo& p = m_.fim[i];
            if (!desenha(p.elemento))
                continue;
            // The element and those kept with it move to a new page together.
            double alturaGrupo = altura(p);
            for (std::size_t j = i + 1; j < m_.fim.size() && m_.fim[j].juntaAoAnterior; ++j)
                alturaGrupo += m_.fim[j].avanco + altura(m_.fim[j]);
            y_ += p.avanco;
            desceSeNaoCabe(alturaGrupo);

            prt_.PFont(p.fonte.nome, p.fonte.tamanho, p.fonte.negrito);
            switch (p.elemento) {
            case E::Responsavel:
                prt_.L(a.responsavel, y_, p.x);
                break;
            case E::LocalData:
                if (o.data.isValid())
                    prt_.L(a.local + QStringLiteral(" , ") + QString::number(o.data.day()) + QStringLiteral(" de ")
                               + NomesMeses.value(o.data.month()) + QStringLiteral(" de ")
                               + QString::number(o.data.year()),
                           y_, p.x);
                break;
            case E::Assina:
                prt_.L(a.assina, y_, p.x);
                break;
            case E::RegraAssinatura:
                prt_.PLine(y_, p.x, y_, p.x2, 1);
                break;
            case E::Selo:
                prt_.L(Selo, y_, p.x);
                break;
            case E::NomeAssina:
                prt_.L(a.nomeassina, y_, p.x);
                break;
            case E::Iliquido:
            case E::Liquido: {
                prt_.L(p.elemento == E::Liquido ? RotuloLiquido : RotuloIliquido, y_, p.x);
                const FonteTexto& f = p.fontePalavras;
                prt_.PFont(f.nome, f.tamanho, f.negrito);
                const QStringList& linhas = palavras(p.elemento);
                y_ += PassoTexto;
                prt_.L(linhas.value(0), y_, p.x);
                for (qsizetype n = 1; n < linhas.size(); ++n) {
                    y_ += PassoTexto;
                    prt_.L(linhas.at(n), y_, p.x);
                }
                y_ += PassoTexto;
                break;
            }
            }
        }
    }

private:
    // The closing note, on every page the observations take.
    void nota()
    {
        prt_.PFont(m_.fonteNota.nome, m_.fonteNota.tamanho, m_.fonteNota.negrito);
        prt_.L(Nota, prt_.MY() - m_.notaAcimaDoFundo, 10);
    }

    // The room from x (mm from the left margin) to the right margin, or to
    // the layout's right edge when that comes first, in twips; none without
    // a job.
    std::optional<double> larguraAte(double x) const
    {
        const ControloImpressao* vp = prt_.VSPrinter();
        if (!vp)
            return std::nullopt;
        const double imprimivel = vp->larguraPapel() - vp->margemEsquerda - vp->margemDireita;
        const double direita =
            m_.direita ? std::min(imprimivel, double(cPrinter::ConvertmmTW(*m_.direita))) : imprimivel;
        return direita - cPrinter::ConvertmmTW(x);
    }

    bool passouLimite() const { return m_.limiteObservacoes && y_ >= *m_.limiteObservacoes; }

    // A text at the running position reaching `altura` below it that would
    // come below the closing note starts a new page, where the drawing goes
    // on under the title's place. The font in force is kept.
    void desceSeNaoCabe(double altura)
    {
        if (!m_.continuaNoutraPagina || y_ + altura <= limitePagina_ || y_ <= m_.yAposTitulo)
            return;
        const FonteTexto fonte = prt_.VSPrinter()->fonte();
        novaPagina_();
        nota();
        prt_.PFont(fonte.nome, fonte.tamanho, fonte.negrito, fonte.italico, fonte.sublinhado);
        y_ = m_.yAposTitulo;
    }

    cPrinter& prt_;
    const ModeloObservacoes& m_;
    std::function<void()> novaPagina_;
    double limitePagina_;
    double y_ = 0;
};

} // namespace

ImpressaoObservacoes::ImpressaoObservacoes(cPrinter& prt, bool semMargens)
    : prt_(prt)
    , semMargens_(semMargens)
{
}

void ImpressaoObservacoes::imprime(const ModeloObservacoes& m, const ObservacoesImpressas& o, Montante total,
                                   std::optional<Montante> liquido)
{
    DesenhoObservacoes d(prt_, m, [this] { novaPaginaFolha(prt_, semMargens_); });
    d.titulo();
    if (o.textoEspecial) {
        d.textoEspecial(*o.textoEspecial);
    } else {
        d.blocos(o.blocos);
        d.gerais(o.gerais);
    }
    d.fim(o, total, liquido);
}
