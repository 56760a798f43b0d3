// Processing a sheet and its undo, removing a line and the sums by heading.
#include "sheets/ui/WFOLHA.h"

#include "controls/Alert.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/Edatas.h"
#include "controls/Valor.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "core/ValoresSessao.h"
#include "sheets/ProcessamentoFolha.h"
#include "sheets/RemocaoDocumento.h"
#include "sheets/TotaisRubrica.h"
#include "sheets/ui/OrdenacaoLista.h"
#include "sheets/ui/WTotRub.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>

#include <algorithm>

void WFOLHA::ligaProcessamento()
{
    connect(Processar, &QPushButton::clicked, this, &WFOLHA::Processar_Click);
    connect(EliProcessar, &QPushButton::clicked, this, &WFOLHA::EliProcessar_Click);
    connect(Retirar, &QPushButton::clicked, this, &WFOLHA::Retirar_Click);
    // The sheet number is read at the moment of the click, so the sums are those of the sheet then
    // in LNumero.
    connect(TotRub, &QPushButton::clicked, this, [this] { TotaisRub(LNumero->text()); });
}

void WFOLHA::Processar_Click() { processa(false); }

void WFOLHA::EliProcessar_Click() { processa(true); }

// Both directions share one path: ask, execute, then read the sheet again. Only processing is
// first checked by recusa, whose text, when there is one, ends the attempt before the question.
void WFOLHA::processa(bool desfaz)
{
    using namespace ProcessamentoFolha;
    const Operacao operacao = desfaz ? Operacao::Desfaz : Operacao::Processa;
    // Kept in a local so that the check, the operation and the final refresh all use the same
    // sheet.
    const QString numero = LNumero->text();
    if (!desfaz) {
        // A blank date is passed as a null string and is not converted.
        const QString dataFolha = LData->Conteudo().trimmed().isEmpty() ? QString() : LData->ConteudoAMD();
        if (const std::optional<QString> r = recusa(numero, dataFolha, AnoAberto.toInt())) {
            Dialogo::mensagem(Dialogo::Icone::Nenhum, *r);
            return;
        }
    }
    // Any answer but 1 leaves before the database is touched.
    if (Alerta.pergunta(tituloPergunta(operacao), pergunta(operacao), QStringLiteral("Confirma")) != 1)
        return;
    const auto feito =
        comAmpulheta([&] { return executa(ligacao_->db(), numero, operacao, ValoresSessao::actuais()); });
    if (!feito)
        return;
    // Feito goes straight to the refresh, Bloqueada shows its message and then refreshes too, and
    // other states end after the message.
    if (feito->estado != Resultado::Estado::Feito) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, feito->mensagem());
        // Done at another station meanwhile: the sheet and the list are read again.
        if (feito->estado != Resultado::Estado::Bloqueada)
            return;
    }
    MostraFolha(numero);
    // The list of sheets not yet shown is read as it is first shown.
    if (folhasLidas_)
        Carregar_Click();
}

// With no current row the first one is taken: linhaActual of -1 becomes 0. The test for an empty
// model must come before, or row 0 would not exist.
void WFOLHA::Retirar_Click()
{
    if (ModeloDocLF->rowCount() == 0)
        return;
    const int escolhida = std::max(OrdemDocLF->linhaActual(), 0);
    // Supplier, type and number together identify the document to remove.
    const auto texto = [&](int coluna) { return ModeloDocLF->item(escolhida, coluna)->text(); };
    const auto retirado = comAmpulheta([&] {
        return RemocaoDocumento::retira(ligacao_->db(), texto(ColFornecedor), texto(ColTipo), texto(ColNumero));
    });
    if (!retirado)
        return;
    if (*retirado == RemocaoDocumento::Resultado::Ligado) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, RemocaoDocumento::mensagemLigado());
        return;
    }
    MostraFolha(LNumero->text());
    CarregaDocumentos();
}

// A failed read and a sheet without sums both open nothing. The totals are declared before the
// dialog, so they outlive it.
void WFOLHA::TotaisRub(const QString& NumFolha)
{
    const auto totais = calculaGuardado([&] { return TotaisRubrica(ligacao_->db(), NumFolha); });
    if (!totais || totais->empty())
        return;
    WTotRub janela(*totais, this);
    Dialogo::executa(janela);
}
