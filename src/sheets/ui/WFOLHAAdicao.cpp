// Adding the chosen waiting document to the sheet, and the links of its
// invoices to the supplier's requisition commitments.
#include "sheets/ui/WFOLHA.h"

#include "controls/Alert.h"
#include "controls/AvisosCampo.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/Edatas.h"
#include "controls/ModeloConsulta.h"
#include "controls/Valor.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "core/SinalAfecta.h"
#include "core/Sql.h"
#include "core/ValoresSessao.h"
#include "sheets/LigacoesFolha.h"
#include "sheets/NomeFornecedor.h"
#include "sheets/ui/CativosFolha.h"
#include "sheets/ui/ListasFolha.h"
#include "sheets/ui/OrdenacaoLista.h"

#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

using namespace FolhaPagamento;
using namespace ListasFolha;

namespace {

// The hidden last column of the links grid: the row the undo names.
constexpr int ColunaRegistoLigacao = 6;

} // namespace

void WFOLHA::ligaAdicaoECativos()
{
    connect(Adicionar, &QPushButton::clicked, this, &WFOLHA::Adicionar_Click);
    connect(Cativos, &QPushButton::clicked, this, &WFOLHA::Cativos_Click);
    connect(EliminarAtrib, &QPushButton::clicked, this, &WFOLHA::EliminarAtrib_Click);
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &WFOLHA::DLigacao_Reposition);
}

void WFOLHA::Adicionar_Click()
{
    const int escolhida = OrdemDocAp->linhaActual();
    if (ModeloDocAp->rowCount() == 0 || escolhida < 0)
        return;
    AdicaoDocumento::Pedido pedido;
    pedido.numeroFolha = LNumero->text();
    pedido.dataFolha = LData->Conteudo().trimmed().isEmpty() ? QString() : LData->ConteudoAMD();
    pedido.linhasListadas = ModeloDocLF->rowCount();
    pedido.fornecedor = ModeloDocAp->item(escolhida, ColFornecedor)->text();
    pedido.tipo = ModeloDocAp->item(escolhida, ColTipo)->text();
    pedido.numero = ModeloDocAp->item(escolhida, ColNumero)->text();
    pedido.listado = AdicaoDocumento::Pedido::Listado{
        ModeloDocAp->item(escolhida, ColRubrica)->text(), ModeloDocAp->item(escolhida, ColCCusto)->text(),
        Montante::deBruto(ModeloDocAp->item(escolhida, ColValor)->data(PapelMontante).toLongLong()),
        ModeloDocAp->item(escolhida, ColTipo)->data(PapelRegisto).toLongLong()};
    const QPersistentModelIndex entrada = ModeloDocAp->index(escolhida, ColFornecedor);

    // The number and date are checked before any round trip; the budget is
    // asked inside the write, whose transaction decides.
    const auto gravado = comAmpulheta(
        [&] { return AdicaoDocumento::adiciona(ligacao_->db(), pedido, ValoresSessao::actuais()); });
    if (!gravado) {
        CarregaDocumentos();
        return;
    }
    // The budget engine has its own word when the heading is short: a
    // refusal then says why the document stays out; a warning is told once
    // the line is written, no box shown while the transaction was open.
    if (gravado->recusa == AdicaoDocumento::Recusa::SemVerba && !gravado->verba.isEmpty())
        Dialogo::mensagem(Dialogo::Icone::Nenhum, gravado->verba);
    if (recusaAdicao(gravado->recusa))
        return;
    if (!gravado->verba.isEmpty())
        Dialogo::mensagem(Dialogo::Icone::Nenhum, gravado->verba);

    const LinhaDocumento& l = gravado->linha;
    if (entrada.isValid())
        ModeloDocAp->itemFromIndex(entrada)->setIcon(ImageList1(1));
    QList<QStandardItem*> nova = linha(l);
    nova[ColFornecedor]->setData(l.chave(), PapelChave);
    nova[ColValor]->setText(Diversos.FDNum(l.valor, 3));
    ModeloDocLF->appendRow(nova);
    TotalFolha->setValor(TotalFolha->valor() + l.valor);
    // The date of a sheet with lines is fixed.
    LData->setEnabled(false);
    SitFolha->setText(QStringLiteral("Aberta"));
    Adicionar->setEnabled(true);
    // A special text belongs to a sheet of one document.
    Texto->setEnabled(ModeloDocLF->rowCount() <= 1);

    if (sinalAfecta(gravado->afecta) != 1 || gravado->cativoAutomatico || !gravado->temRequisicoes)
        return;
    if (Alerta.pergunta(QStringLiteral("Atenção"),
                        QStringLiteral("Existem documentos que Cativam Verba para este Fornecedor."),
                        QStringLiteral("&Ver Cativos"))
        != 1)
        return;
    SSTab1->setCurrentIndex(2);
    if (l.valor.negativo()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum,
                          QStringLiteral("Não Pode Atribuir Cativos a Documentos com Valor Menor que zero"));
        return;
    }
    DadosCativos dados;
    dados.TipoNum = l.tipo + QStringLiteral(" - ") + l.numero;
    dados.NomeFor = l.nome;
    dados.ValorDoc = Diversos.FDNum(l.valor, 3);
    dados.XTotal = nova[ColValor]->text();
    dados.LFolhaNum = LNumero->text();
    dados.LFornecedor = l.fornecedor;
    dados.LFactTipo = l.tipo;
    dados.LFactNum = l.numero;
    dados.LRubrica = l.rubrica;
    dados.Saldo = VeSaldo(l.fornecedor, l.tipo, l.numero);
    abreCativos(dados);
}

// Tells why a document stays out and puts the focus where the fault is; true
// when it was refused.
bool WFOLHA::recusaAdicao(AdicaoDocumento::Recusa recusa)
{
    using Recusa = AdicaoDocumento::Recusa;
    if (recusa == Recusa::Nenhuma)
        return false;
    Dialogo::mensagem(Dialogo::Icone::Nenhum, AdicaoDocumento::mensagem(recusa));
    switch (recusa) {
    case Recusa::FolhaZero:
    case Recusa::SemNumero:
    case Recusa::NumeroTomado:
        AvisosCampo::focaDepois(LNumero);
        break;
    case Recusa::SemData:
        AvisosCampo::focaDepois(LData->txtData);
        break;
    case Recusa::Eliminado:
    case Recusa::JaLancado:
        // The list was a picture of an earlier moment.
        CarregaDocumentos();
        break;
    default:
        break;
    }
    return true;
}

void WFOLHA::Cativos_Click()
{
    const int escolhida = OrdemDocLF->linhaActual();
    if (ModeloDocLF->rowCount() == 0 || escolhida < 0)
        return;
    const auto texto = [&](int coluna) { return ModeloDocLF->item(escolhida, coluna)->text(); };
    const Montante valor =
        Montante::deBruto(ModeloDocLF->item(escolhida, ColValor)->data(PapelMontante).toLongLong());
    if (valor.negativo()) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum,
                          QStringLiteral("Não Pode Atribuir Cativos a Documentos com Valor Menor que zero"));
        return;
    }
    DadosCativos dados;
    dados.TipoNum = texto(ColTipo) + QStringLiteral(" - ") + texto(ColNumero);
    dados.NomeFor = texto(ColNome);
    dados.ValorDoc = Diversos.FDNum(valor, 2);
    dados.XTotal = texto(ColValor);
    dados.LFolhaNum = LNumero->text();
    dados.LFornecedor = texto(ColFornecedor);
    dados.LFactTipo = texto(ColTipo);
    dados.LFactNum = texto(ColNumero);
    dados.LRubrica = texto(ColRubrica);
    dados.Saldo = VeSaldo(dados.LFornecedor, dados.LFactTipo, dados.LFactNum);
    abreCativos(dados);
}

// The commitment window, modal; each attribution made there is read into
// the links grid, and the sheet is drawn again when it closes, so that
// linked lines show their mark.
void WFOLHA::abreCativos(const DadosCativos& dados)
{
    mostraCativos(this, dados, [this] { carregaLigacoes(folhaLigacoes_); });
    MostraFolha(LNumero->text());
}

Montante WFOLHA::VeSaldo(const QString& Mfor, const QString& Mtipo, const QString& MNum)
{
    const auto saldo = calculaGuardado([&] { return LigacoesFolha::saldo(ligacao_->db(), Mfor, Mtipo, MNum); });
    if (!saldo)
        return {};
    if (!*saldo) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não encontro"));
        return {};
    }
    return **saldo;
}

// The supplier's name of the current link; the label keeps its text when
// there is none or it cannot be read.
void WFOLHA::DLigacao_Reposition(const QModelIndex& actual)
{
    if (!actual.isValid())
        return;
    const QString codigo = DLigacao->index(actual.row(), 0).data().toString();
    try {
        if (const std::optional<QString> nome = nomeFornecedor(ligacao_->db(), codigo))
            LNomeFor->setText(*nome);
    } catch (...) {
    }
}

void WFOLHA::EliminarAtrib_Click()
{
    if (DLigacao->rowCount() == 0)
        return;
    const int linhaGrelha = DBGrid2->currentIndex().isValid() ? DBGrid2->currentIndex().row() : 0;
    const auto campo = [&](int coluna) { return DLigacao->index(linhaGrelha, coluna).data(Qt::EditRole); };
    LigacoesFolha::LigacaoMostrada mostrada;
    mostrada.fornecedor = campo(0).toString();
    mostrada.reqnum = campo(1).toString();
    mostrada.valorreq = Sql::montante(campo(2));
    mostrada.facttipo = campo(3).toString();
    mostrada.facnum = campo(4).toString();
    mostrada.valoratrib = Sql::montante(campo(5));
    mostrada.registo = campo(6).toLongLong();

    if (Alerta.pergunta(QStringLiteral("Eliminação"), QStringLiteral("Confirma a eliminação da Atribuição ?"),
                        QStringLiteral("Confirma"))
        != 1) {
        DBGrid2->setFocus();
        return;
    }
    const auto desfeita =
        comAmpulheta([&] { return LigacoesFolha::desfaz(ligacao_->db(), mostrada, CodUtilizador); });
    if (desfeita == LigacoesFolha::Desfeita::ValorInferior) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Não é possível eliminar esta Ligação !"));
    } else if (desfeita) {
        MostraFolha(LNumero->text());
        carregaLigacoes(folhaLigacoes_);
    }
    DBGrid2->setFocus();
}

// The links grid: every link of the year, or those of one sheet.
void WFOLHA::carregaLigacoes(const std::optional<QString>& folha)
{
    folhaLigacoes_ = folha;
    ligacoesLidas_ = true;
    const QString colunas =
        QStringLiteral("SELECT fornecedor, reqnum, valorreq, facttipo, facnum, valoratrib, rowid FROM ligacao");
    const bool lidas = chamaGuardado([&] {
        if (folha)
            DLigacao->carrega(ligacao_->db(), colunas + QStringLiteral(" WHERE folhanum = ? ORDER BY facttipo, rowid"),
                              {folha->trimmed()});
        else
            DLigacao->carrega(ligacao_->db(), colunas + QStringLiteral(" ORDER BY rowid"));
    });
    if (!lidas)
        return;
    DBGrid2->setColumnHidden(ColunaRegistoLigacao, true);
    // Read again, the grid stands on its first link.
    if (DLigacao->rowCount() > 0)
        DBGrid2->setCurrentIndex(DLigacao->index(0, 0));
}
