#include "sheets/ui/ModeloObservacoes.h"

namespace {

using E = ModeloObservacoes::Elemento;

const QString Courier = QStringLiteral("courier new");
const FonteTexto C12N{Courier, 12, true};
const FonteTexto C12{Courier, 12};
const FonteTexto C10N{Courier, 10, true};
const FonteTexto C10{Courier, 10};

constexpr double XTexto = 10;
constexpr double XAssinaturas = 70;
constexpr double FimRegra = 155;
// The cover takes the right half of an A3 sheet from here (ModeloRosto).
constexpr double MetadeA3 = 210;

ModeloObservacoes::Passo passo(E e, double avanco, double x, const FonteTexto& fonte, bool junta = false)
{
    return {e, avanco, x, fonte, {}, 0, junta};
}

ModeloObservacoes::Passo montante(E e, double avanco, const FonteTexto& rotulo, const FonteTexto& palavras)
{
    return {e, avanco, XTexto, rotulo, palavras, 0, false};
}

ModeloObservacoes::Passo regra(double avanco, bool junta)
{
    return {E::RegraAssinatura, avanco, XAssinaturas, {}, {}, FimRegra, junta};
}

// The A4 page: the amount lines under the responsible's line, the net one
// only for a sheet with withholdings, and the signer's name under the seal.
ModeloObservacoes a4()
{
    ModeloObservacoes m;
    m.tituloCentrado = true;
    m.yTitulo = 8;
    m.yAposTitulo = 18;
    m.limiteTextoEspecial = 190;
    m.continuaNoutraPagina = true;
    m.fim = {
        passo(E::Responsavel, 0, XAssinaturas, C12N),
        montante(E::Iliquido, 20, C10, C10N),
        montante(E::Liquido, 5, C10, C10N),
        passo(E::LocalData, 10, XTexto, C10),
        passo(E::Assina, 20, XAssinaturas, C12),
        regra(17, true),
        passo(E::Selo, 5, XAssinaturas, C10, true),
        passo(E::NomeAssina, 4, XAssinaturas, C10, true),
    };
    m.notaAcimaDoFundo = 10;
    m.fonteNota = C10;
    return m;
}

// The A3 halves: the title at x 70, the texts cut at 180 mm and kept off the
// cover's half, the amount lines under the seal and no signer's name.
ModeloObservacoes a3()
{
    ModeloObservacoes m;
    m.tituloCentrado = false;
    m.xTitulo = XAssinaturas;
    m.yTitulo = 5;
    m.yAposTitulo = 15;
    m.limiteTextoEspecial = 180;
    m.limiteObservacoes = 180;
    m.direita = MetadeA3;
    m.fim = {
        passo(E::Responsavel, 0, XAssinaturas, C12N),
        passo(E::LocalData, 20, XTexto, C10N),
        passo(E::Assina, 10, XAssinaturas, C12N),
        regra(14, false),
        passo(E::Selo, 6, XAssinaturas, C10N),
        montante(E::Iliquido, 10, C10N, C10N),
    };
    m.notaAcimaDoFundo = 15;
    m.fonteNota = C10N;
    return m;
}

// With withholdings: the title at y 8, regular fonts from the place on, the
// signature lines closer, and the net amount line before the gross one.
ModeloObservacoes a3ComDescontos()
{
    ModeloObservacoes m = a3();
    m.yTitulo = 8;
    m.fim = {
        passo(E::Responsavel, 0, XAssinaturas, C12N),
        passo(E::LocalData, 20, XTexto, C10),
        passo(E::Assina, 10, XAssinaturas, C12),
        regra(11, false),
        passo(E::Selo, 4, XAssinaturas, C10),
        montante(E::Liquido, 8, C10, C10N),
        montante(E::Iliquido, 0, C10, C10N),
    };
    return m;
}

} // namespace

const ModeloObservacoes& ModeloObservacoes::A4()
{
    static const ModeloObservacoes m = a4();
    return m;
}

const ModeloObservacoes& ModeloObservacoes::A3()
{
    static const ModeloObservacoes m = a3();
    return m;
}

const ModeloObservacoes& ModeloObservacoes::A3ComDescontos()
{
    static const ModeloObservacoes m = a3ComDescontos();
    return m;
}
