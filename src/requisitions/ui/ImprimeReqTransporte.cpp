/*
 * Prints one transport requisition on a single-page form. ImprimeReqTransporte reads the
 * requisition, asks whether to show the amount, and only then starts a print job, so a missing
 * number or a cancelled question leaves no job behind. DesenhaReqTransporte does the drawing from
 * a table of texts and rules and reads nothing itself. The job is then shown, as a preview or on
 * the printer.
 */
#include "requisitions/ui/ImprimeReqTransporte.h"

#include "controls/Alert.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "core/Brancos.h"
#include "core/LigacaoLeitura.h"
#include "printing/ControloImpressao.h"
#include "printing/WVSPrint.h"
#include "printing/cPrinter.h"
#include "requisitions/ReqTransImpressa.h"

namespace {

const QString Times = QStringLiteral("Times New Roman");
constexpr int Retrato = 0;

// The routine's own question box, apart from the shared one.
Alert& alertaImpressao()
{
    // Made at the first call and shared by later ones.
    static Alert a;
    return a;
}

} // namespace

void DesenhaReqTransporte(cPrinter& prt, const ReqTransImpressa& impressa, bool comValores)
{
    const ReqTrans& r = impressa.requisicao;
    const double mx = prt.MX();

    prt.PFont(Times, 14, true, false, false);
    prt.C(QStringLiteral("ZOZIRI VADIDUZA ZIR IRUZOR"), 9);
    prt.C(QStringLiteral("ROZORUD ERODUDAV EZU RORORU"), 20);
    prt.C(QStringLiteral("TRANSPORTE DE PESSOAL"), 30);

    prt.PFont(Times, 11, false, false, false);
    prt.L(QStringLiteral("(a) ") + impressa.cab1, 53, 15);
    prt.L(QStringLiteral("(b) ") + impressa.cab2, 63, 15);

    // Each line's text, then the fill-in rule 0.1 mm wide under its value;
    // the rules that run to the right margin end at mx. The separator's two
    // rules part the requisition as issued from the part filled in when it
    // was satisfied.
    struct Linha {
        QString texto; // none: the separator
        double y;
        double x;
        double yRegra;
        double de;
        double ate;
    };
    // `x` places the label, while `de` to `ate` is the rule under the value. Rules lie 2 mm below
    // their text, or 1 mm for the number. Two entries can share a height: the rule of \"de\" stops
    // at 118 so that \"para\" can start at 120.
    const Linha linhas[] = {
        {QStringLiteral("Nº   ") + r.numero, 85, 160, 86, 165, mx},
        {QStringLiteral("Requisita-se à (c)  ") + aparaBrancos(r.c), 105, 20, 107, 50, mx},
        {QStringLiteral("o transporte em (d)  ") + aparaBrancos(r.d), 115, 10, 117, 42, mx},
        {QStringLiteral("de  ") + aparaBrancos(r.dde), 125, 10, 127, 15, 118},
        {QStringLiteral("para  ") + aparaBrancos(r.dpara), 125, 120, 127, 129, mx},
        {QStringLiteral("para o (e)   ") + aparaBrancos(r.e), 135, 10, 137, 25, mx},
        {QStringLiteral("que vai (f)   ") + aparaBrancos(r.f), 145, 10, 147, 28, mx},
        {QStringLiteral("devendo a importância do mesmo transporte ser paga pela    ") + aparaBrancos(r.fpela), 155,
         10, 157, 109, mx},
        {QStringLiteral("(g) São    ") + aparaBrancos(r.g), 165, 20, 167, 32, 45},
        {QStringLiteral("lugares de     ") + aparaBrancos(r.gde), 165, 45, 167, 63, mx},
        {impressa.linhaData(), 175, 60, 177, 60, mx},
        {QStringLiteral("(h) ") + r.h1, 185, 60, 187, 60, mx},
        {QStringLiteral("(h) ") + r.h2, 195, 60, 197, 60, mx},
        {QString(), 0, 0, 209, 10, mx},
        {QString(), 0, 0, 210, 10, mx},
        {QStringLiteral("(i) Satisfeita como se requisitou para ") + aparaBrancos(r.i), 225, 20, 227, 84, mx},
        {QStringLiteral("São      ") + aparaBrancos(r.isao), 235, 20, 237, 29, 43},
        {QStringLiteral("bilhetes de    ") + aparaBrancos(r.ide), 235, 45, 237, 64, mx},
    };
    prt.PFont(Times, 12, false, false, false);
    auto imprime = [&](const Linha& l) {
        // The test is for a null string, not an empty one: a label joined to a blank value is not
        // null, so its text is still printed over an empty rule.
        if (!l.texto.isNull())
            prt.L(l.texto, l.y, l.x);
        prt.PLine(l.yRegra, l.de, l.yRegra, l.ate, 1);
    };
    for (const Linha& l : linhas)
        imprime(l);
    // Kept out of the table because without values both the text and its rule must be absent.
    if (comValores)
        imprime({QStringLiteral("na importância de ") + Diversos.FDNum(r.ival, 2, 0, 0, QString(), QString()), 245,
                 10, 247, 42, 80});
}

WVSPrint* ImprimeReqTransporte(int destino, const QString& numero)
{
    const auto lida = calculaGuardado([&] { return ReqTransImpressa::le(LigacaoLeitura::db(), numero); });
    // Two levels of result: the outer one is empty when the read failed, the inner one when no
    // requisition has this number.
    if (!lida)
        return nullptr;
    if (!*lida) {
        Dialogo::mensagem(Dialogo::Icone::Critico,
                          QStringLiteral("Requisição nº ") + numero + QStringLiteral(" não encontrada !"),
                          QStringLiteral("ERRO"));
        return nullptr;
    }
    const int16_t tipo = alertaImpressao().pergunta(QStringLiteral("Impressão"), QStringLiteral("Tipo de Requisição ?"),
                                                    QStringLiteral("Com Valores"), QStringLiteral("Sem Valores"));
    // 1 is with values and 2 without; any other answer is a cancel.
    if (tipo != 1 && tipo != 2)
        return nullptr;

    cPrinter prt;
    prt.setPrintPageNumbers(false);
    if (prt.Init(nullptr, QStringLiteral("Requisições de Transporte"), 0,
                 destino == 1 ? QStringLiteral("S") : QStringLiteral("P"), Retrato, ControloImpressao::PapelA4, false)
        != 0) {
        prt.Show(); // tells the user the document could not be made
        return nullptr;
    }
    DesenhaReqTransporte(prt, **lida, tipo == 1);
    // Fetched before Show but handed back only if Show succeeds. For the printer it stays null, so
    // a null result by itself does not mean failure.
    WVSPrint* previsao = destino == 1 ? prt.janelaPrevisao() : nullptr;
    if (!prt.Show(true, 4, true))
        return nullptr;
    return previsao;
}
