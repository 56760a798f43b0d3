// Opening a sheet: its number typed, proposed or chosen, its state, date,
// lines and total, and the documents still waiting for a sheet.
#include "sheets/ui/WFOLHA.h"

#include "controls/AvisosCampo.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Edatas.h"
#include "controls/FocoUtilizador.h"
#include "controls/FuncoesJanela.h"
#include "controls/Valor.h"
#include "core/Funcoes.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "sheets/ui/ListasFolha.h"
#include "sheets/ui/OrdenacaoLista.h"

#include <QDate>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTimer>

using namespace FolhaPagamento;
using namespace ListasFolha;

namespace {

const QColor AzulEscuro(0, 0, 192);
const QColor Verde(0, 128, 0);
const QColor Vermelho(255, 0, 0);

void pintaRotulo(QLabel* rotulo, const QColor& cor)
{
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(p);
}

} // namespace

bool WFOLHA::eventFilter(QObject* objecto, QEvent* evento)
{
    if (objecto != LNumero)
        return QWidget::eventFilter(objecto, evento);
    switch (evento->type()) {
    case QEvent::FocusIn:
        // After the line edit's own focus handling, which places the cursor.
        QTimer::singleShot(0, LNumero, [this] {
            if (LNumero->hasFocus())
                SeleccionaTexto();
        });
        break;
    case QEvent::KeyPress: {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            entradaNumero();
            return true;
        }
        if (tecla->text() == u"'") {
            // Stored numbers never hold an apostrophe.
            LNumero->insert(QStringLiteral("`"));
            return true;
        }
        break;
    }
    case QEvent::FocusOut: {
        // Another window or a popup taking the keyboard is not leaving the
        // field; nor is leaving a number not changed since it was opened (or
        // since the window opened).
        if (!focoDoUtilizador(static_cast<QFocusEvent*>(evento)->reason()) || !numeroAlterado_)
            break;
        entradaNumero();
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(objecto, evento);
}

// Enter in the number field, or leaving it: the number padded and opened.
// A message box shown meanwhile takes the focus away; that is not a second
// entry.
void WFOLHA::entradaNumero()
{
    if (aEntrar_)
        return;
    QScopedValueRollback guarda(aEntrar_, true);
    const QString numero = PreencheEsquerda(LNumero->text(), TamanhoNumero);
    LNumero->setText(numero);
    const std::optional<QString> nat = comAmpulheta([&] { return natureza(ligacao_->db(), numero); });
    if (!nat)
        return;
    if (*nat == u"O") {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral(" Esta folha é de processamento de Ordenados !"));
        LNumero->clear();
        AvisosCampo::focaDepois(LNumero);
        return;
    }
    AbreFolha();
}

void WFOLHA::AbreFolha()
{
    const QString numero = LNumero->text();
    MostraFolha(numero);
    Tit[0]->setText(QStringLiteral("Ligações efectuadas para a Folha N.º ") + numero);
    Tit[1]->setText(QStringLiteral("Lançamentos efectuados para a Folha N.º ") + numero);
    carregaLigacoes(numero);
    folhaAberta_ = true;
    numeroAlterado_ = false;
}

void WFOLHA::MostraFolha(const QString& numero)
{
    ModeloDocLF->removeRows(0, ModeloDocLF->rowCount());
    const std::optional<Folha> lida = comAmpulheta([&] { return le(ligacao_->db(), numero); });
    if (!lida)
        return;
    const Folha& folha = *lida;
    if (folha.estado == Estado::Nova) {
        TotalFolha->setValor({});
        Liga_Desliga(true);
        corDosTitulos(AzulEscuro);
        SitFolha->setText(QStringLiteral("Nova Folha"));
        EliProcessar->hide();
        return;
    }
    const bool aberta = folha.estado == Estado::Aberta;
    corDosTitulos(aberta ? Verde : Vermelho);
    SitFolha->setText(aberta ? QStringLiteral("Aberta") : QStringLiteral("Processada"));
    Liga_Desliga(aberta);
    EliProcessar->setVisible(!aberta);
    LData->setConteudoAMD(folha.data);
    LData->setEnabled(false);

    const QIcon clipe = ImageList1(2);
    OrdemDocLF->enche([&] {
        for (const LinhaDocumento& l : folha.linhas) {
            QList<QStandardItem*> r = linha(l);
            if (l.ligada)
                r[ColFornecedor]->setIcon(clipe);
            ModeloDocLF->appendRow(r);
        }
    });
    TotalFolha->setValor(folha.total);
    Texto->setEnabled(folha.linhas.size() <= 1);
}

void WFOLHA::corDosTitulos(const QColor& cor)
{
    for (QLabel* l : {Tit[0], Tit[1], Tit[2], SitFolha})
        pintaRotulo(l, cor);
}

void WFOLHA::CarregaDocumentos()
{
    ModeloDocAp->removeRows(0, ModeloDocAp->rowCount());
    const auto documentos = comAmpulheta([this] { return documentosDisponiveis(ligacao_->db()); });
    if (!documentos)
        return;
    OrdemDocAp->enche([&] {
        for (const LinhaDocumento& l : *documentos) {
            QList<QStandardItem*> r = linha(l);
            r[ColFornecedor]->setData(l.chave(), PapelChave);
            ModeloDocAp->appendRow(r);
        }
    });
}

void WFOLHA::Command1_Click()
{
    const auto proposta = calculaGuardado([this] { return propostaNumero(ligacao_->db()); });
    if (!proposta || !*proposta)
        return;
    LNumero->setText(**proposta);
    LNumero->setFocus();
}

// Leaving the date: it may be neither blank nor of another year than the
// open one; either is replaced by today's date.
void WFOLHA::verificaData()
{
    if (aVerificarData_)
        return;
    QScopedValueRollback guarda(aVerificarData_, true);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (LData->Conteudo().trimmed().isEmpty()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral(" A Data não pode ser Vazia !"));
        LData->setConteudoAMD(hoje);
        if (LData->isEnabled())
            AvisosCampo::focaDepois(LData->txtData);
    }
    if (QDate::fromString(LData->ConteudoAMD(), QStringLiteral("yyyy-MM-dd")).year() != AnoAberto.toInt()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Ano Diferente do Ano em Aberto !"));
        LData->setConteudoAMD(hoje);
        if (LData->isEnabled())
            AvisosCampo::focaDepois(LData->txtData);
    }
}
