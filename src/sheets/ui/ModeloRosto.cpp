/*
 * Builds the four cover layouts as tables of elements, from one full table and lists of
 * differences. The plain A4 cover places every element; the A4 cover with withholdings and the
 * plain A3 one are copies of it with changes, and the A3 cover with withholdings is a copy of the
 * A4 one with withholdings. A change to a base therefore reaches the layouts derived from it,
 * except where they replace that same value. Each layout is built at its first use and then shared
 * as a constant.
 */
#include "sheets/ui/ModeloRosto.h"

namespace {

using E = ElementoRosto;
using Op = ModeloRosto::Operacao;

// The family names stay above the fonts built from them: objects at namespace scope in one source
// file are initialised in the order they are written.
const QString Arial = QStringLiteral("arial");
const QString Courier = QStringLiteral("courier new");
const FonteTexto Arial12N{Arial, 12, true};
const FonteTexto Arial10N{Arial, 10, true};
const FonteTexto Arial10{Arial, 10};
const FonteTexto Arial9{Arial, 9};
const FonteTexto Courier10{Courier, 10};
const FonteTexto Courier10N{Courier, 10, true};
const FonteTexto Courier9{Courier, 9};
const FonteTexto Courier9N{Courier, 9, true};
const FonteTexto Courier6{Courier, 6};

// For an element with text. Without `fixo` the text stays empty, to be filled from the data. The
// literals hold accented letters, hence the conversion from UTF-8.
ModeloRosto::Posicao texto(Op op, double x, double y, const FonteTexto& fonte, const char* fixo = "")
{
    return {op, x, y, 0, fonte, QString::fromUtf8(fixo), true};
}

// Takes both ends before the height, unlike Posicao, whose order is x, y, x2.
ModeloRosto::Posicao regra(double x1, double x2, double y) { return {Op::Regra, x1, y, x2, {}, {}, true}; }

ModeloRosto a4()
{
    const char* assinatura = "O _______________________";
    // Placed twice below: at y 92, the place of the third line of words, and at y 97 for when that
    // line is taken. The two are alternatives, not a pair to print together.
    const char* interessados = "aos interessados constantes desta folha .";
    ModeloRosto m;
    // Elements are found by key, so the order of the entries does not matter. Those of the heading
    // table with y 0 get their height from the row being printed.
    m.elementos = {
        {E::Logotipo, {Op::Imagem, 88, 5, 0, {}, {}, true}},
        {E::Cab1, texto(Op::C, 0, 23, Arial12N)},
        {E::Cab2, texto(Op::C, 0, 28, Arial12N)},
        {E::Cab3, texto(Op::C, 0, 33, Arial10N)},
        {E::Cab4, texto(Op::C, 0, 38, Arial10N)},
        {E::Cab5, texto(Op::C, 0, 43, Arial10N)},
        {E::Contribuinte, texto(Op::L, 20, 53, Arial10N, "Contribuinte N.º ")},

        {E::Autorizacao, texto(Op::L, 130, 53, Arial10N, "Autorização nº")},
        {E::RegraAutorizacao, regra(157, 177, 54)},
        {E::NumeroFolha, texto(Op::L, 20, 63, Arial10N, "Folha nº ")},
        {E::RegraNumeroFolha, regra(37, 57, 64)},
        {E::Conferida, texto(Op::L, 20, 78, Arial10, "Conferida e Verificada")},
        {E::DataConferida, texto(Op::L, 22, 85, Arial10, "em ....../....../..........")},

        {E::Paragrafo, texto(Op::M, 80, 68, Courier9)},
        {E::Extenso1, texto(Op::L, 80, 82, Courier9N)},
        {E::Extenso2, texto(Op::L, 80, 87, Courier9N)},
        {E::Extenso3, texto(Op::L, 80, 92, Courier9N)},
        {E::Interessados, texto(Op::L, 80, 92, Courier9, interessados)},
        {E::InteressadosAposLinha3, texto(Op::L, 80, 97, Courier9, interessados)},
        {E::TituloAssinatura1, texto(Op::L, 20, 103, Arial9, assinatura)},
        {E::RegraAssinatura1, regra(10, 70, 115)},
        {E::LocalData, texto(Op::L, 90, 113, Arial9, " , em _____ de _______________ de ")},
        {E::Cabimento, texto(Op::L, 25, 128, Arial9, "Verificado o cabimento")},
        {E::ChefeDelegacao, texto(Op::L, 120, 133, Arial9, "O Chefe da Delegação")},
        {E::TituloAssinatura2, texto(Op::L, 20, 138, Arial9, assinatura)},
        {E::RegraAssinaturaEsquerda, regra(10, 70, 150)},
        {E::RegraAssinaturaDireita, regra(90, 190, 150)},
        {E::RegraFecho, regra(0, 190, 153)},

        {E::Ano, texto(Op::L, 0, 158, Arial10, "Ano Económico de ")},
        {E::Meses, texto(Op::L, 130, 158, Arial10N, "Mês(es) de ")},
        {E::Folha, texto(Op::L, 0, 163, Arial10N, "Folha n.º ")},
        {E::RegraFolha, regra(0, 190, 167)},

        {E::Nivel1, texto(Op::L, 0, 0, Courier10)},
        {E::Nivel2, texto(Op::L, 22, 0, Courier10)},
        {E::Nivel3, texto(Op::L, 39, 0, Courier10)},
        {E::Nivel4, texto(Op::L, 59, 0, Courier10)},
        {E::Nivel5, texto(Op::L, 93, 0, Courier10)},
        {E::ValorRubrica, texto(Op::R, 185, 0, Courier10N)},
        {E::RotuloTotal, texto(Op::L, 135, 0, Courier10N, "TOTAL")},
        {E::ValorTotal, texto(Op::R, 185, 0, Courier10N)},
        {E::RegraFecho1, regra(0, 190, 234)},
        {E::RegraFecho2, regra(0, 190, 236)},

        {E::RotuloDescontos, texto(Op::L, 20, 205, Courier10, "Descontos:")},
        {E::RotuloTipo, texto(Op::L, 20, 210, Courier10)},
        {E::ValorTipo, texto(Op::R, 185, 210, Courier10)},
        {E::RotuloTotDescontos, texto(Op::L, 120, 212, Courier10N, "Tot. Descontos")},
        {E::ValorTotDescontos, texto(Op::R, 185, 212, Courier10N)},
        {E::RotuloLiquido, texto(Op::L, 135, 217, Courier10N, "LÍQUIDO")},
        {E::ValorLiquido, texto(Op::R, 185, 217, Courier10N)},

        {E::NotaA, texto(Op::L, 0, 244, Courier6,
                         "(a) Código e designação (Presidência do Governo, Secretaria Regional)")},
        {E::NotaB, texto(Op::L, 0, 247, Courier6, "(b) Código e designação do Serviço processador")},
        {E::NotaC, texto(Op::L, 0, 250, Courier6,
                         "(c) Designação da despesa que respeita a folha ;pagamento a fornecedores , material ou "
                         "pagamento de serviços e diversos encargos")},
        {E::RegraNotas, regra(0, 190, 251)},
        {E::Rodape, texto(Op::L, 0, 255, Courier9)},
        {E::Modelo, texto(Op::L, 0, 258, Courier9, "MOD. F - 4")},
    };
    // The 14 rows run from 175 to 175 + 13 * 4 = 227 and the total comes at 175 + 14 * 4 = 231,
    // just above the first closing rule at 234. A change to one of these numbers must keep that
    // room.
    m.primeiraLinha = 175;
    m.passoLinha = 4;
    m.linhasPorPagina = 14;
    return m;
}

ModeloRosto a4ComDescontos()
{
    // The signature part and the sheet line move up to make room for the
    // withholdings block; the closing rules move down.
    const FonteTexto assinaturas{QStringLiteral("Arial"), 9};
    // The sheet line now ends with its rule at 155, so the rule the plain cover has at 153 would
    // cut into it and is switched off. What is not listed, such as the header block and the
    // footnotes, keeps its plain A4 place.
    ModeloRosto m = ModeloRosto::A4().com({
        {.elemento = E::TituloAssinatura1, .y = 98, .fonte = assinaturas},
        {.elemento = E::RegraAssinatura1, .y = 110},
        {.elemento = E::LocalData, .y = 108, .fonte = assinaturas},
        {.elemento = E::Cabimento, .y = 122, .fonte = assinaturas},
        {.elemento = E::ChefeDelegacao, .y = 122, .fonte = assinaturas},
        {.elemento = E::TituloAssinatura2, .y = 129, .fonte = assinaturas},
        {.elemento = E::RegraAssinaturaEsquerda, .y = 138},
        {.elemento = E::RegraAssinaturaDireita, .y = 138},
        {.elemento = E::RegraFecho, .desenha = false},
        {.elemento = E::Ano, .y = 147},
        {.elemento = E::Meses, .y = 147},
        {.elemento = E::Folha, .y = 152},
        {.elemento = E::RegraFolha, .y = 155},
        {.elemento = E::RotuloTotal, .texto = QStringLiteral("Ilíquido")},
        {.elemento = E::RegraFecho1, .y = 237},
        {.elemento = E::RegraFecho2, .y = 239},
    });
    // The row distance of 4 comes from the plain cover. Ten rows end at 160 + 9 * 4 = 196 and the
    // total stands at 160 + 10 * 4 + 1 = 201, which leaves the withholdings block its start at
    // 205.
    m.primeiraLinha = 160;
    m.linhasPorPagina = 10;
    m.desvioTotal = 1;
    m.comDescontos = true;
    return m;
}

// The header lines need no difference: a centred text stands between its x,
// 210 once moved, and the printable width of the A3 sheet.
ModeloRosto a3()
{
    // The x values here are still those of an A4 page, counted before the shift set below.
    ModeloRosto m = ModeloRosto::A4().com({
        {.elemento = E::RegraAssinaturaDireita, .x2 = 188},
        {.elemento = E::RegraFecho, .y = 155, .x2 = 188},
        {.elemento = E::Ano, .y = 163},
        {.elemento = E::Meses, .y = 163},
        {.elemento = E::Folha, .y = 171},
        {.elemento = E::RegraFolha, .y = 173, .x2 = 188},
        {.elemento = E::RegraFecho1, .y = 230, .x2 = 188},
        {.elemento = E::RegraFecho2, .y = 231, .x2 = 188},
        {.elemento = E::NotaA, .y = 238},
        {.elemento = E::NotaB, .y = 243},
        {.elemento = E::NotaC, .y = 248},
        {.elemento = E::RegraNotas, .y = 249, .x2 = 188},
        {.elemento = E::Rodape, .y = 253},
    });
    // Twelve rows put the total at 178 + 12 * 4 = 226, above the closing rule that this layout
    // raises to 230.
    m.primeiraLinha = 178;
    m.linhasPorPagina = 12;
    // Moves the whole cover without touching the table: an element at x 20 prints at 230.
    m.deslocamentoX = 210;
    return m;
}

ModeloRosto a3ComDescontos()
{
    const FonteTexto arial10{QStringLiteral("arial"), 10};
    // Starts from the A4 cover with withholdings, not from the plain A3 one, so nothing set in
    // a3() applies here: the rows still start at 160, ten to a page, and the long rules still end
    // at 190 before the shift.
    ModeloRosto m = ModeloRosto::A4ComDescontos().com({
        {.elemento = E::TituloAssinatura1, .fonte = arial10},
        {.elemento = E::Cabimento, .fonte = arial10},
        {.elemento = E::ChefeDelegacao, .fonte = arial10},
        {.elemento = E::TituloAssinatura2, .fonte = arial10},
        {.elemento = E::RotuloDescontos, .y = 206},
        {.elemento = E::Extenso1, .fonte = Courier9},
        {.elemento = E::Extenso2, .fonte = Courier9},
        {.elemento = E::Extenso3, .fonte = Courier9},
    });
    // Set again because the A4 base has no shift.
    m.deslocamentoX = 210;
    return m;
}

} // namespace

// Works on a copy, so the shared base layout is left as it was. When an element is listed twice,
// the later entry wins for the values both of them set.
ModeloRosto ModeloRosto::com(std::initializer_list<Diferenca> diferencas) const
{
    ModeloRosto m = *this;
    for (const Diferenca& d : diferencas) {
        // An element absent from the base makes at() throw std::out_of_range: a difference can
        // change an element but not add one.
        Posicao& p = m.elementos.at(d.elemento);
        if (d.x)
            p.x = *d.x;
        if (d.y)
            p.y = *d.y;
        if (d.x2)
            p.x2 = *d.x2;
        if (d.fonte)
            p.fonte = *d.fonte;
        if (d.texto)
            p.texto = *d.texto;
        // The test is whether a value was given, not what it is, so `false` here and 0 for a
        // coordinate are applied too.
        if (d.desenha)
            p.desenha = *d.desenha;
    }
    return m;
}

const ModeloRosto& ModeloRosto::A4()
{
    // Built once, at the first call, and alive until the program ends, so callers may keep the
    // reference.
    static const ModeloRosto m = a4();
    return m;
}

const ModeloRosto& ModeloRosto::A4ComDescontos()
{
    static const ModeloRosto m = a4ComDescontos();
    return m;
}

const ModeloRosto& ModeloRosto::A3()
{
    static const ModeloRosto m = a3();
    return m;
}

const ModeloRosto& ModeloRosto::A3ComDescontos()
{
    // The first call also builds the two layouts beneath it, A4ComDescontos and then A4. No layout
    // may refer back to one derived from it, or this initialisation would re-enter itself.
    static const ModeloRosto m = a3ComDescontos();
    return m;
}
