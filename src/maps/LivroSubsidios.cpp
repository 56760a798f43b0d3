#include "maps/LivroSubsidios.h"

#include "core/EDivNumeros.h"

#include <QSet>

#include <array>

namespace LivroSubsidios {

namespace {

using MapaSubsidios::Linha;

enum Coluna { A, B, C, D, E, F, G, H, I, J, K, L, M, Colunas };

// The map's cells, in millimetres; its last one (sheet and office) made two.
constexpr std::array<double, Colunas> LargurasMm = {50, 15, 20, 30, 30, 60, 15, 6, 6, 10, 6, 10, 15};
// About two millimetres to a character of the sheet's default font.
constexpr double MmPorCaracter = 2;
// The amount column, in characters of the default font (Calibri 11, 7
// pixels a digit): a spreadsheet program shows "###" for a number wider than
// its cell, and -99.999.999.999,99 in 6 points takes about 9 of them, near
// 10 in an Arial-wide substitute. The map's 15 mm (7.5) held 99.999.999,99.
constexpr double LarguraMontante = 10.5;

const char16_t* const Titulos[Colunas] = {
    u"Entidade Beneficiária", u"NIF", u"Ilha Concelho Freguesia", u"Enquadramento Legal",
    u"Publicação em Jornal Oficial", u"Finalidade", u"Montante Atribuído.", u"Cap.", u"Div.", u"Rubrica",
    u"Prog.", u"Nº Folha", u"Delegação Contabilidade"};

constexpr int LinhaTitulo = 6;
constexpr int LinhaColunas = PrimeiraLinha - 1;
const QString FormatoMontante = QStringLiteral("#,##0.00");

// A sheet number of digits is written as the number it is; anything else
// as it stands.
QVariant numeroFolha(const QString& folha)
{
    const QString t = folha.trimmed();
    bool soDigitos = !t.isEmpty();
    for (QChar c : t)
        soDigitos = soDigitos && c >= u'0' && c <= u'9';
    return soDigitos ? QVariant(t.toDouble()) : QVariant(folha);
}

// A name Excel takes for a sheet: at most 31 characters, none of []:*?/\,
// no apostrophe at either end, not "History", unique whatever the case.
QString nomeFolha(const QString& rubrica, QSet<QString>& usados)
{
    constexpr qsizetype Maximo = 31;
    QString base = rubrica.trimmed();
    for (QChar& c : base)
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 32)
            c = u'-';
    if (base.startsWith(u'\''))
        base[0] = u'-';
    if (base.endsWith(u'\''))
        base[base.size() - 1] = u'-';
    if (base.isEmpty())
        base = QStringLiteral("Sem Rubrica");
    base = base.left(Maximo);
    usados.insert(QStringLiteral("history"));
    QString nome = base;
    for (int n = 2; usados.contains(nome.toLower()); ++n) {
        const QString sufixo = QStringLiteral(" (%1)").arg(n);
        nome = base.left(Maximo - sufixo.size()) + sufixo;
    }
    usados.insert(nome.toLower());
    return nome;
}

Celula celula(int linha, int coluna, QVariant valor, Alinhamento alinhamento = Alinhamento::Geral)
{
    Celula c;
    c.linha = linha;
    c.coluna = coluna;
    c.valor = std::move(valor);
    c.bordas = true;
    c.alinhamento = alinhamento;
    return c;
}

// The amount's cell: a number in the amount format, or the amount's text
// where a spreadsheet would show another number.
Celula celulaMontante(int linha, const Montante& m, Alinhamento alinhamento)
{
    if (!mostraComoNumero(m))
        return celula(linha, G, EDivNumeros().FDNum(m, 2), Alinhamento::Direita);
    Celula c = celula(linha, G, m.paraDouble(), alinhamento);
    c.formato = FormatoMontante;
    return c;
}

// The template: the title, the captions and the widths.
Folha modelo(const QString& nome, const Dados& d)
{
    Folha f;
    f.nome = nome;
    for (double mm : LargurasMm)
        f.larguras.push_back(mm / MmPorCaracter);
    f.larguras[G] = LarguraMontante;
    Celula titulo;
    titulo.linha = LinhaTitulo;
    titulo.coluna = A;
    titulo.valor = QStringLiteral("SUBSÍDIOS NÃO REEMBOLSÁVEIS CONCEDIDOS E PAGOS ENTRE ") + d.dataInicial +
                   QStringLiteral(" e ") + d.dataFinal;
    titulo.tamanho = 10;
    titulo.negrito = true;
    f.celulas.push_back(titulo);
    for (int c = 0; c < Colunas; ++c) {
        Celula t = celula(LinhaColunas, c, QString::fromUtf16(Titulos[c]), Alinhamento::Centro);
        t.tamanho = 7;
        t.negrito = true;
        t.quebra = true;
        f.celulas.push_back(t);
    }
    return f;
}

void acrescentaLinha(Folha& f, int r, const Linha& l, const Dados& d)
{
    const MapaSubsidios::PartesRubrica p = MapaSubsidios::partes(l.rubrica);
    const auto texto = [&](int c, const QString& t) {
        Celula x = celula(r, c, t);
        x.quebra = true;
        f.celulas.push_back(x);
    };
    const auto centrado = [&](int c, const QVariant& v) { f.celulas.push_back(celula(r, c, v, Alinhamento::Centro)); };
    texto(A, l.nome);
    centrado(B, l.contribuinte);
    texto(C, MapaSubsidios::textoLocal(l, d.locais));
    texto(D, l.encLegal);
    texto(E, l.jof);
    texto(F, l.finalidade);
    f.celulas.push_back(celulaMontante(r, l.valor, Alinhamento::Geral));
    centrado(H, p.capitulo);
    centrado(I, p.divisao);
    centrado(J, p.rubrica);
    centrado(K, p.programa);
    centrado(L, numeroFolha(l.folhaNum));
    texto(M, d.local);
}

void acrescentaTotal(Folha& f, int r, const Montante& total)
{
    Celula rotulo = celula(r, F, QStringLiteral("TOTAL :"), Alinhamento::Direita);
    Celula valor = celulaMontante(r, total, Alinhamento::Direita);
    for (Celula* c : {&rotulo, &valor}) {
        c->negrito = true;
        f.celulas.push_back(*c);
    }
}

} // namespace

std::vector<Folha> folhas(const std::vector<Linha>& linhas, const Dados& dados)
{
    std::vector<Folha> r;
    QSet<QString> usados;
    for (const MapaSubsidios::Grupo& g : MapaSubsidios::agrupa(linhas)) {
        Folha f = modelo(nomeFolha(g.rubrica, usados), dados);
        int linha = PrimeiraLinha;
        for (std::size_t i = g.primeira; i < g.fim; ++i)
            acrescentaLinha(f, linha++, linhas[i], dados);
        acrescentaTotal(f, linha, g.total);
        r.push_back(std::move(f));
    }
    return r;
}

bool mostraComoNumero(const Montante& valor)
{
    // The 15 digits a spreadsheet holds, less the one its display may carry into.
    constexpr int Algarismos = 14;
    return valor.algarismosSignificativos() <= Algarismos;
}

QString endereco(int linha, int coluna)
{
    QString letras;
    for (int c = coluna + 1; c > 0; c = (c - 1) / 26)
        letras.prepend(QChar(u'A' + (c - 1) % 26));
    return letras + QString::number(linha);
}

} // namespace LivroSubsidios
