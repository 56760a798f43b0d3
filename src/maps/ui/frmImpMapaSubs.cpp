/*
 * Prints the subsidies paid in a period, filtered by place, supplier and heading, and can write
 * the same rows to a workbook. executa drives the rest: it stores the two options, asks for the
 * destination, turns the fields into a filter, has aceita report a refusal and computes the rows.
 * Then it asks for the file if one is wanted, lays out the document, exports and shows it. The
 * rows are computed once and serve both outputs. The place lookups read one another's fields, so
 * Ilha, Concelho and Freguesia must be changed together.
 */
#include "maps/ui/frmImpMapaSubs.h"

#include "maps/LivroSubsidios.h"
#include "maps/ui/EscritaLivroSubsidios.h"
#include "maps/ui/ImpressaoMapaSubsidios.h"

#include "controls/Ampulheta.h"
#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "core/Configuracao.h"
#include "core/Definicoes.h"
#include "core/Funcoes.h"
#include "core/Ligacao.h"
#include "core/MainMod.h"
#include "core/Sql.h"
#include "documents/SubsidioDocumento.h"
#include "masterfiles/ConsultaFornecedor.h"
#include "masterfiles/ListasPesquisa.h"
#include "printing/CriterioListagem.h"
#include "printing/PerguntaDestino.h"
#include "printing/cPrinter.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Local = SubsidioDocumento::Campo;

const QString Nome = QStringLiteral("frmImpMapaSubs");
const QString Legenda = QStringLiteral("Mapa de Subsídios não Rembolsáveis");
// Both names below serve as object names and as the keys the options are stored under, so renaming
// one loses the choice a user has saved.
const QString QuebraPag = QStringLiteral("chkQuebraPag");
const QString Excel = QStringLiteral("chkExcel");

// The controls of a criterion, named as the window's code finds them.
void nomeia(CriterioListagem* c, const char* botao, int larguraCodigo, bool fonteBotao = true)
{
    c->cmdPesquisa->setObjectName(QString::fromLatin1(botao));
    c->cmdPesquisa->setFixedWidth(Ecra::px(375));
    if (fonteBotao)
        c->cmdPesquisa->setFont(Ecra::fonte(QStringLiteral("MS Sans Serif"), 9.75, true));
    c->Codigo->setFixedWidth(Ecra::px(larguraCodigo));
    // Captions in black here.
    c->Rotulo->setPalette(c->palette());
}

} // namespace

frmImpMapaSubs* frmImpMapaSubs::abre()
{
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new frmImpMapaSubs(std::move(ligacao)) : nullptr;
}

frmImpMapaSubs::frmImpMapaSubs(std::unique_ptr<Ligacao> ligacao)
    : JanelaListagemPlano({Nome, Legenda, {9240, 5490}, true, true, false}, std::move(ligacao))
{
    // A place is trimmed, in capitals and padded to four; a municipality is
    // one of the island typed, a parish one of both.
    const auto local = [this](Local campo, const char* rotulo, const char* todos, const char* botao) {
        Campo c{QString::fromUtf8(rotulo), QString::fromUtf8(todos), QString::fromLatin1(botao),
                SubsidioDocumento::mensagemInexistente(campo), {}};
        // The callbacks hold campo by value because they run after this lambda has returned and
        // its parameters are gone.
        c.procura = [this, campo](QSqlDatabase& base, const QString& codigo) {
            // The field being checked uses the code handed in, the others the text in their boxes.
            // Looking up municipality 0003 with 0001 in Ilha gives ilha 0001 and concelho 0003;
            // for a parish both come from the boxes.
            const QString ilha = campo == Local::Ilha ? codigo : Ilha->Codigo->text();
            // An island lookup reads the Concelho box too, so no lookup may run before these
            // criteria have been made.
            const QString concelho = campo == Local::Concelho ? codigo : Concelho->Codigo->text();
            return SubsidioDocumento::descricao(base, campo, ilha, concelho, codigo);
        };
        // The texts are read when the list is asked for, so it follows the island and municipality
        // typed at that moment.
        c.listaActual = [this, campo] {
            return SubsidioDocumento::lista(campo, Ilha->Codigo->text(), Concelho->Codigo->text());
        };
        c.comprimento = 5; // one more than a code has
        c.prepara = SubsidioDocumento::normaliza;
        c.esvazia = true;
        c.vazioLimpaTitulo = true;
        c.escolhaComDescricao = true;
        c.caixaSoMarca = true;
        return c;
    };
    Ilha = criterio(local(Local::Ilha, "Ilha :", "Todas as Ilhas", "&1"), "txtIlha", "lblIlha", "chkTodasIlhas");
    Concelho = criterio(local(Local::Concelho, "Concelho:", "Todas os Concelhos", "&2"), "txtConcelho",
                        "lblConcelho", "chkTodosConcelhos");
    Freguesia = criterio(local(Local::Freguesia, "Freguesia:", "Todas as Freguesias", "&3"), "txtFreguesia",
                         "lblFreguesia", "chkTodasFreg");

    Campo fornecedor{QStringLiteral("Fornecedor :"), QStringLiteral("Todos os F&ornecedores existentes"),
                     QStringLiteral("&4"), QStringLiteral("Fornecedor Inexistente !"),
                     ListasPesquisa::descricao(ListaPesquisa::FornecedoresFiltro)};
    // The return type is spelled out because the two returns, a name and nullopt, differ in type.
    fornecedor.procura = [](QSqlDatabase& base, const QString& codigo) -> std::optional<QString> {
        if (const auto f = ConsultaFornecedor::procura(base, codigo))
            return f->nome;
        return std::nullopt;
    };
    // The same width as the padding in prepara; change both together.
    fornecedor.comprimento = 8;
    // Blanks are a code too: they become eight zeros.
    fornecedor.prepara = [](const QString& escrito) { return PreencheEsquerda(escrito, 8); };
    fornecedor.vazioSemCaracteres = true;
    fornecedor.esvazia = true;
    fornecedor.escolhaComDescricao = true;
    fornecedor.caixaSoMarca = true;
    Fornecedor = criterio(fornecedor, "CForn", "DForn", "TodosF");

    Campo rubrica{QStringLiteral("Rúbrica.:"), QStringLiteral("&Todas as Rúbricas"), QStringLiteral("&5"),
                  QStringLiteral("Conta Inexistente...!"), ListasPesquisa::descricao(ListaPesquisa::Plano)};
    rubrica.caixaSoMarca = true;
    Rubrica = criterioRubrica(rubrica);

    nomeia(Ilha, "cmdIlha", 855);
    nomeia(Concelho, "cmdConcelho", 855);
    nomeia(Freguesia, "cmdFreguesia", 855);
    nomeia(Fornecedor, "P5", 1215);
    nomeia(Rubrica, "um", 2415, false);

    txtDataInicial->setObjectName(QStringLiteral("DataIni"));
    txtDataFinal->setObjectName(QStringLiteral("DataFim"));
    legendasPeriodo(QStringLiteral("Data &Inicial:"), QStringLiteral("Data &Final:"));
    for (QLabel* l : {lblDataInicial, lblDataFinal})
        l->setPalette(palette());

    chkQuebraPag = caixa(QStringLiteral("Nova página na mudança de rubrica"));
    chkQuebraPag->setObjectName(QuebraPag);
    chkExcel = caixa(QStringLiteral("Exportar para Excel"));
    chkExcel->setObjectName(Excel);
    // Kept per user; a user's first opening has both clear.
    chkQuebraPag->setChecked(Definicoes::lerOpcao(Nome, QuebraPag, false));
    chkExcel->setChecked(Definicoes::lerOpcao(Nome, Excel, false));

    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdImprimir->setText(QStringLiteral("I&mprimir"));
    cmdSair->setObjectName(QStringLiteral("cmdFechar"));
    cmdSair->setText(QStringLiteral("Fecha&r"));
    for (QPushButton* b : {cmdImprimir, cmdSair})
        b->setFixedWidth(Ecra::px(1335));
    conclui();
}

// Defined here, where cPrinter.h is included: the header only declares cPrinter, and unique_ptr
// needs the full type to delete it.
frmImpMapaSubs::~frmImpMapaSubs() = default;

MapaSubsidios::Filtro frmImpMapaSubs::filtro() const
{
    // Codes are copied even when their "all" box is ticked. The flags travel beside them, so a
    // reader of the filter must look at the flag before the code.
    MapaSubsidios::Filtro f;
    f.todasIlhas = Ilha->todos();
    f.ilha = Ilha->Codigo->text();
    f.todosConcelhos = Concelho->todos();
    f.concelho = Concelho->Codigo->text();
    f.todasFreguesias = Freguesia->todos();
    f.freguesia = Freguesia->Codigo->text();
    f.todosFornecedores = Fornecedor->todos();
    f.fornecedor = Fornecedor->Codigo->text();
    f.todasRubricas = Rubrica->todos();
    f.rubrica = Rubrica->Codigo->text();
    f.dataInicial = txtDataInicial->ConteudoAMD();
    f.dataFinal = txtDataFinal->ConteudoAMD();
    return f;
}

bool frmImpMapaSubs::aceita(MapaSubsidios::Recusa recusa)
{
    QString mensagem;
    CriterioListagem* foco = nullptr;
    // There is no default case: each refusal sets both the message and the focus, since foco
    // starts null and is used after the switch. A new value of Recusa needs its own case here.
    switch (recusa) {
    case MapaSubsidios::Recusa::Nenhuma: return true;
    case MapaSubsidios::Recusa::SemConcelho:
        mensagem = QStringLiteral("Tem que Seleccionar o Concelho!");
        foco = Concelho;
        break;
    case MapaSubsidios::Recusa::SemFreguesia:
        mensagem = QStringLiteral("Tem que Seleccionar a Freguesia!");
        foco = Freguesia;
        break;
    case MapaSubsidios::Recusa::SemFornecedor:
        mensagem = QStringLiteral("Tem que Seleccionar o Fornecedor!");
        foco = Fornecedor;
        break;
    case MapaSubsidios::Recusa::SemRubrica:
        mensagem = QStringLiteral("Tem que Seleccionar a Rubrica!");
        foco = Rubrica;
        break;
    }
    Dialogo::mensagem(Dialogo::Icone::Critico, mensagem);
    foco->Codigo->setFocus();
    return false;
}

std::optional<QString> frmImpMapaSubs::escolheFicheiro()
{
    // The dates as shown, their separators made fit for a file name.
    const QString proposto =
        nomeFicheiroComTracos(QStringLiteral("Subsídios de ") + txtDataInicial->Conteudo() + QStringLiteral(" até ") +
                              txtDataFinal->Conteudo() + QStringLiteral(".xlsx"));
    QFileDialog escolha(this, QStringLiteral("Indique o Ficheiro a Exportar:"), QDir::currentPath(),
                        QStringLiteral("Excel (*.xlsx)"));
    escolha.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user name a file that does not exist yet, and the default suffix completes
    // a bare name: mapa becomes mapa.xlsx.
    escolha.setFileMode(QFileDialog::AnyFile);
    escolha.setDefaultSuffix(QStringLiteral("xlsx"));
    escolha.selectFile(proposto);
    // An existing file is replaced only once the dialog has had it confirmed.
    if (Dialogo::executa(escolha) != QDialog::Accepted || escolha.selectedFiles().isEmpty())
        return std::nullopt;
    return escolha.selectedFiles().constFirst();
}

void frmImpMapaSubs::exporta(const std::vector<MapaSubsidios::Linha>& linhas, const ImpressaoMapaSubsidios::Dados& mapa,
                             const QString& ficheiro)
{
    LivroSubsidios::Dados d;
    d.dataInicial = txtDataInicial->Conteudo();
    d.dataFinal = txtDataFinal->Conteudo();
    // Taken from the data of the printed map, so that workbook and paper carry the same places.
    d.locais = mapa.locais;
    d.local = mapa.local;
    QString erro;
    {
        // The inner block ends the life of this object before a message box can open.
        Ampulheta ampulheta;
        // folhas builds the sheets; grava writes them and returns the error text, empty on
        // success. A failure ends in a message and not in a return value, so executa goes on to
        // show the map.
        erro = EscritaLivroSubsidios::grava(LivroSubsidios::folhas(linhas, d), ficheiro);
    }
    if (!erro.isEmpty())
        Dialogo::mensagem(Dialogo::Icone::Critico,
                          QStringLiteral("Não foi possível gravar o ficheiro Excel !\r%1").arg(erro));
}

bool frmImpMapaSubs::executa()
{
    // The place column follows the codes as they stand now.
    const MapaSubsidios::Locais locais{Ilha->Codigo->text(), Concelho->Codigo->text(), Freguesia->Codigo->text()};
    // Each box is read once: the values stored as options are the ones this print uses, excel for
    // the file question and quebra for the layout.
    const bool quebra = chkQuebraPag->isChecked();
    const bool excel = chkExcel->isChecked();
    // Kept before anything is asked: a cancelled prompt or a refusal keeps
    // them too. A store that cannot be written is said, and the map goes on.
    chamaGuardado([&] {
        Definicoes::gravarOpcao(Nome, QuebraPag, quebra);
        Definicoes::gravarOpcao(Nome, Excel, excel);
    });
    const QString destino =
        DestinoImpressao(PerguntaDestino(QStringLiteral("Diário de Movimentos do Orçamento")));
    if (destino.isEmpty())
        return false;
    // The printer is a member, so it outlives executa; assigning a new one destroys the one from
    // the print before.
    prt_ = std::make_unique<cPrinter>();
    const MapaSubsidios::Filtro f = filtro();
    // valida lets everything through, so this is where a missing code stops the print, before the
    // rows are computed.
    if (!aceita(MapaSubsidios::verifica(f)))
        return false;
    std::vector<MapaSubsidios::Linha> linhas;
    {
        Ampulheta ampulheta;
        linhas = MapaSubsidios::calcula(db(), f);
    }
    // An empty result stops here, ahead of the file question and of Init, so no blank document is
    // started.
    if (linhas.empty()) {
        Dialogo::mensagem(Dialogo::Icone::Critico, QStringLiteral("Não existem registos !"));
        return false;
    }
    // Cancelling the file dialog gives nullopt, just as an unticked box does: the workbook is
    // dropped and the map still prints.
    const std::optional<QString> ficheiro = excel ? escolheFicheiro() : std::nullopt;

    ImpressaoMapaSubsidios::Dados d;
    // A missing settings record does not stop the print. The index runs from 0 while the columns
    // count from 1, so i = 4 fills cabecalhos[4] from CAB5.
    if (const auto configura = Configuracao::registo(db())) {
        for (int i = 0; i < 5; ++i)
            d.cabecalhos[std::size_t(i)] = Sql::texto(configura->value(QStringLiteral("CAB%1").arg(i + 1)));
        d.local = Sql::texto(configura->value(QStringLiteral("local")));
    }
    d.ano = AnoAberto;
    d.locais = locais;
    d.quebraPagina = quebra;

    // Any result but zero ends the print, and a workbook already named is then not written either.
    if (prt_->Init(nullptr, windowTitle(), 0, destino, 1) != 0)
        return false;
    {
        Ampulheta ampulheta;
        ImpressaoMapaSubsidios::desenha(*prt_, d, linhas);
    }
    // After the last footer, before the document is shown; the map is
    // shown whatever becomes of the workbook.
    if (ficheiro)
        exporta(linhas, d, *ficheiro);
    return prt_->Show(true, 4, true);
}
