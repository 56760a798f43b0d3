// The special text of the sheet and its observations, each in its editor.
#include "sheets/ui/WFOLHA.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "core/Ligacao.h"
#include "sheets/ObservacoesFolha.h"
#include "sheets/ui/EditorObservacoes.h"
#include "sheets/ui/OrdenacaoLista.h"
#include "sheets/ui/WFolhaTexto.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>

// Opens the editors for a sheet's special text and observations, taking the sheet from LNumero as
// it reads at the click. The text needs nothing more; observations need at least one line in
// DocLF, and those by heading also a chosen line.
void WFOLHA::Texto_Click()
{
    WFolhaTexto::mostra(this, LNumero->text());
    QApplication::processEvents();
}

void WFOLHA::Observacoes_Click()
{
    const int escolhida = OrdemDocLF->linhaActual();
    if (ModeloDocLF->rowCount() == 0 || escolhida < 0)
        return;
    const auto texto = [&](int coluna) { return ModeloDocLF->item(escolhida, coluna)->text(); };
    if (texto(ColRubrica).trimmed().isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não têm rubrica definida !"));
        return;
    }
    // The heading of the document's first line, in whichever sheet it is.
    const auto linha = calculaGuardado([&] {
        return ObservacoesFolha::daLinha(ligacao_->db(), texto(ColTipo), texto(ColNumero), texto(ColFornecedor));
    });
    // Either empty level ends the click without a message: the outer when the guarded read fails,
    // the inner when it finds no line.
    if (!linha || !*linha)
        return;
    // Heading and supplier in the key come from the record just read, not from the row, which
    // gives only the name shown.
    EditorObservacoes::mostra(
        this, ObservacoesFolha::Chave::porFornecedor(LNumero->text(), (*linha)->rubrica, (*linha)->fornecedor),
        texto(ColNome), !Retirar->isEnabled());
    QApplication::processEvents();
}

void WFOLHA::ObsGerais_Click()
{
    if (ModeloDocLF->rowCount() == 0)
        return;
    // No supplier name is passed, since this key is the sheet number alone; the last argument is
    // true while Retirar is disabled.
    EditorObservacoes::mostra(this, ObservacoesFolha::Chave::gerais(LNumero->text()), {}, !Retirar->isEnabled());
    QApplication::processEvents();
}
