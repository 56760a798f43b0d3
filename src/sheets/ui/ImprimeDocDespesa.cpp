/*
 * Prints one expense document: the user picks screen or printer, the document and the
 * configuration are read, and only then is a print job opened, so a cancelled choice or a missing
 * document ends before any job exists. The drawing routine takes values already read and puts them
 * at fixed places on the current page, without touching the database. The preview window goes back
 * to the caller only when the screen was chosen.
 */
#include "sheets/ui/ImprimeDocDespesa.h"

#include "controls/Alert.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "core/MainMod.h"
#include "core/TextoImpresso.h"
#include "printing/LogotipoImpresso.h"
#include "printing/cPrinter.h"
#include "sheets/ConfiguraFolha.h"
#include "sheets/DocDespesa.h"

#include <stdexcept>

void DesenhaDocDespesa(cPrinter& prt, const DocDespesa& doc, const QString& linhaA, const QString& linhaB,
                       const QString& local, const QString& ano)
{
    // Made once: copies of one picture share its pixels.
    static const QImage logotipo = LogotipoImpresso();
    prt.PDrawImg(prt.PNewImg(logotipo), 10, 88);

    prt.PFont(QStringLiteral("arial"), 12, true);
    prt.C(QStringLiteral("ZOZIRI VADIDUZA ZIR IRUZOR"), 28);
    prt.C(linhaA, 33);
    prt.PFont(QStringLiteral("arial"), 10, true);
    prt.C(linhaB, 40);
    prt.PFont(QStringLiteral("arial"), 8, true);
    prt.L(doc.descricao, 45, 20);
    prt.PFont(QStringLiteral("arial"), 10, true);
    prt.L(QStringLiteral("Rúbrica:") + doc.rubrica, 50, 20);

    prt.PFont(QStringLiteral("Times New Roman"), 10);
    prt.L(QStringLiteral("Designação das Despesas"), 60, 20);
    prt.r(QStringLiteral("Importância"), 60, 170);
    prt.PLine(65, 15, 65, 180, 1);
    prt.PFont(QStringLiteral("Times New Roman"), 10, true);
    // The amount shares y 73 with the first detail line, so it reads as that line's value.
    prt.r(Diversos.FDNum(doc.valor, 2), 73, 170);
    prt.PFont(QStringLiteral("Times New Roman"), 9);
    // Each text stands 1 above its rule drawn below: for k = 2 the text is at 73 + 12 = 85 and the
    // rule at 74 + 12 = 86. Both steps of 6 must change together.
    for (int k = 0; k < DocDespesa::NumLinhas; ++k)
        prt.L(doc.linhas[k], 73 + 6 * k, 20);

    prt.PFill(1, 0, 0xFFFFFF, 0, 0.1);
    prt.PBox(55, 15, 165, 139, 1);
    for (int k = 0; k < DocDespesa::NumLinhas; ++k)
        prt.PLine(74 + 6 * k, 15, 74 + 6 * k, 180, 1);

    prt.PFont(QStringLiteral("arial"), 8);
    // An amount the words cannot be had for leaves them empty; the page is
    // still drawn.
    QString extenso;
    try {
        extenso = ValorPorExtenso(doc.valor);
    } catch (const std::invalid_argument&) {
        extenso.clear();
    }
    // With no words the sentence still prints, its parentheses empty.
    prt.L(QStringLiteral("Importa esta relação na quantia de (") + extenso + QStringLiteral(")"), 210, 20);
    prt.PFont(QStringLiteral("Times New Roman"), 10);
    prt.C(local + QStringLiteral(" , em _____ de _______________ de ") + ano.trimmed(), 230);
    prt.C(QStringLiteral("O DIRECTOR REGIONAL"), 250);
}

WVSPrint* ImprimeDocDespesa(QSqlDatabase& db, qint64 numero)
{
    const int16_t EC = Alerta.pergunta(QStringLiteral("Imprimir"), QStringLiteral("Tipo de Impressão Pretendida ?"),
                                       QStringLiteral("Ecran"), QStringLiteral("Impressora"));
    // 1 is the screen and 2 the printer; another answer cancels before anything is read.
    if (EC != 1 && EC != 2)
        return nullptr;

    // Two levels: the outer one is empty when the guarded read gave no result, the inner one when
    // the read went well but found no such document. Only the second case gets a message here.
    std::optional<std::optional<DocDespesa>> doc;
    ConfiguraFolha config;
    doc = calculaGuardado([&] { return DocDespesa::le(db, numero); });
    if (!doc)
        return nullptr;
    if (!*doc) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Documento Inexistente !"));
        return nullptr;
    }
    // A configura that cannot be read leaves its texts empty.
    config = calculaGuardado([&] { return ConfiguraFolha::le(db); }).value_or(ConfiguraFolha{});

    cPrinter prt;
    prt.setPrintPageNumbers(false);
    if (prt.Init(nullptr, QStringLiteral("Despesas de Fundo Permanente"), 0,
                 EC == 1 ? QStringLiteral("S") : QStringLiteral("P"), std::nullopt, std::nullopt, false) != 0)
        return nullptr;
    // Drawing depends on Wait, but Show below is called either way.
    if (prt.Wait()) {
        const auto [linhaA, linhaB] = DocDespesa::linhasCabecalho(config.cab);
        DesenhaDocDespesa(prt, **doc, linhaA, linhaB, config.local, AnoAberto);
    }
    WVSPrint* previsao = prt.janelaPrevisao();
    if (!prt.Show(true, 4, true))
        return nullptr;
    return EC == 1 ? previsao : nullptr;
}
