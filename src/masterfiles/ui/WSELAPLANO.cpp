/*
 * Takes a first and a last heading code and a kind of heading, and prepares the listing of the
 * chart between them. The constructor builds the two range rows and the kind boxes, then fills the
 * range from the chart. valida checks that the choice is complete, tipo turns the boxes into one
 * value, and both calculaLinhas and executa pass the codes and that value to
 * ListagemPlano::calcula. The titles beside the codes are there for the user to see and take no
 * part in the calculation.
 */
#include "masterfiles/ui/WSELAPLANO.h"

#include "masterfiles/ui/ImpressaoFicheiros.h"

#include "printing/ImpressaoListagem.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/EDivTeclado.h"
#include "controls/FiltroTeclado.h"
#include "controls/PesquisaTabela.h"
#include "core/LigacaoLeitura.h"
#include "core/MainMod.h"
#include "masterfiles/ListasPesquisa.h"
#include "shell/Janelas.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

WSELAPLANO::WSELAPLANO(QWidget* pai)
    : JanelaListagem(false, pai)
{
    setWindowTitle(QStringLiteral("Listagem do Plano de Contas"));
    setObjectName(QStringLiteral("WSELAPLANO"));
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no close box: "&Saída" closes
    auto* coluna = static_cast<QVBoxLayout*>(layout());
    // Builds one end of the range. The widget pointers are parameters by reference, so each call
    // fills the members of its own end, and posicao is the row's place in the base's column.
    const auto extremo = [&](const QString& titulo, QLineEdit*& codigo, QLineEdit*& descricao, QPushButton*& botao,
                             int posicao) {
        auto* frame = new QGroupBox(titulo, this);
        auto* l = new QHBoxLayout(frame);
        codigo = new QLineEdit(frame);
        descricao = new QLineEdit(frame);
        botao = new QPushButton(QStringLiteral("&Pesquisa"), frame);
        l->addWidget(codigo);
        l->addWidget(descricao, 1);
        l->addWidget(botao);
        coluna->insertWidget(posicao, frame);
        for (QLineEdit* e : {codigo, descricao}) {
            EDivTeclado::PoeTag(e, QStringLiteral("1"));
            e->installEventFilter(this);
        }
        // Plain copies of the pointers for the click handler, which runs long after this lambda
        // and its reference parameters are gone.
        QLineEdit* c = codigo;
        QLineEdit* d = descricao;
        connect(botao, &QPushButton::clicked, this, [c, d] {
            // The search leaves its outcome in the shared ResultadoPesquisa, so code (1) and title
            // (2) are read straight after it and before another search can replace them.
            PesquisaTabela(ListasPesquisa::descricao(ListaPesquisa::Contas));
            c->setText(ResultadoPesquisa.value(1));
            d->setText(ResultadoPesquisa.value(2));
        });
    };
    // Rows 0 and 1, with the kind boxes going in at 2 below, keep the three groups in this order
    // above what the base laid out.
    extremo(QStringLiteral("Rúbrica Inicial"), CodContaI, DesContaI, PesqIni, 0);
    extremo(QStringLiteral("Rúbrica Final"), CodContaF, DesContaF, PesqFim, 1);
    auto* tipos = new QGroupBox(QStringLiteral("Tipo de Rúbrica"), this);
    auto* lt = new QHBoxLayout(tipos);
    Todas = new QCheckBox(QStringLiteral("Todas"), tipos);
    Movimento = new QCheckBox(QStringLiteral("Movimento"), tipos);
    Intermedia = new QCheckBox(QStringLiteral("Intermédia"), tipos);
    Base = new QCheckBox(QStringLiteral("Base"), tipos);
    const std::vector<QCheckBox*> caixas {Todas, Movimento, Intermedia, Base};
    for (QCheckBox* c : caixas) {
        lt->addWidget(c);
        EDivTeclado::PoeTag(c, QStringLiteral("1"));
        // clicked is not emitted by setChecked, so clearing the other boxes starts no chain of
        // handlers. Unchecking the box that was on leaves the group with none, which valida
        // catches.
        connect(c, &QCheckBox::clicked, this, [c, caixas](bool marcada) {
            if (marcada)
                for (QCheckBox* o : caixas)
                    if (o != c)
                        o->setChecked(false);
        });
    }
    coluna->insertWidget(2, tipos);
    Todas->setChecked(true);
    cmdImprimir->setObjectName(QStringLiteral("Imprimir"));
    cmdSair->setObjectName(QStringLiteral("Saida"));
    cmdSair->setText(QStringLiteral("&Saída"));
    EDivTeclado::PoeTag(cmdImprimir, QStringLiteral("1"));
    EDivTeclado::PoeTag(cmdSair, QStringLiteral("1"));
    FiltroTeclado::instala(this);
    FiltroTeclado::ignoraEsc(CodContaI);

    chamaGuardado([this] {
        // The pair holds the first heading and the last one; with no value the four fields stay as
        // they were created, empty.
        if (const auto e = ListagemPlano::extremos(LigacaoLeitura::db())) {
            CodContaI->setText(e->first.codigo);
            DesContaI->setText(e->first.titulo);
            CodContaF->setText(e->second.codigo);
            DesContaF->setText(e->second.titulo);
        }
    });
}

// Selects the whole text of a field as it gains the focus, so that typing replaces it.
bool WSELAPLANO::eventFilter(QObject* objecto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn)
        if (auto* e = qobject_cast<QLineEdit*>(objecto))
            QTimer::singleShot(0, e, [e] { e->selectAll(); });
    // The event is passed on in every case; this filter consumes none.
    return JanelaListagem::eventFilter(objecto, evento);
}

// The boxes are tested in order and Base is what remains, so it is also the answer when no box is
// checked. valida refuses that state.
ListagemPlano::Tipo WSELAPLANO::tipo() const
{
    using ListagemPlano::Tipo;
    if (Todas->isChecked())
        return Tipo::Todas;
    if (Movimento->isChecked())
        return Tipo::Movimento;
    if (Intermedia->isChecked())
        return Tipo::Intermedia;
    return Tipo::Base;
}

// Reports the first gap only, in the order in which the window shows its groups, and moves the
// focus there.
bool WSELAPLANO::valida()
{
    const auto aviso = [](const QString& texto, QWidget* foco) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, texto, QStringLiteral("Aviso"));
        foco->setFocus();
        return false;
    };
    if (CodContaI->text().isEmpty())
        return aviso(QStringLiteral("Defina a Conta Inicial..."), CodContaI);
    if (CodContaF->text().isEmpty())
        return aviso(QStringLiteral("Defina a Conta Final..."), CodContaF);
    if (!Todas->isChecked() && !Movimento->isChecked() && !Intermedia->isChecked() && !Base->isChecked())
        return aviso(QStringLiteral("Defina o Tipo de Conta que pretende para a listagem!"), Todas);
    return true;
}

DescricaoListagem WSELAPLANO::descricao() const { return ImpressaoFicheiros::descricaoPlano(); }

// The flag tells the line builder whether all kinds are listed together or a single one; executa
// must pass it in the same way for both to give the same lines.
std::vector<LinhaListagem> WSELAPLANO::calculaLinhas()
{
    return ImpressaoFicheiros::linhasPlano(
        ListagemPlano::calcula(LigacaoLeitura::db(), CodContaI->text(), CodContaF->text(), tipo()),
        tipo() == ListagemPlano::Tipo::Todas);
}

// Prepares the listing inside the function given to ExecutaListagem, reading the codes and the
// kind when that function runs.
bool WSELAPLANO::executa()
{
    return ExecutaListagem(job(), QStringLiteral("Impressão"), QStringLiteral("Tipo de Listagem pretendida"),
                           [this]() -> std::optional<ListagemPreparada> {
                               // The session's reading connection: none opened
                               // at each print.
                               const ListagemPlano::Resultado r = ListagemPlano::calcula(
                                   LigacaoLeitura::db(), CodContaI->text(), CodContaF->text(), tipo());
                               // Without a value there is no listing to go on with; the message
                               // tells the user why.
                               if (r.planoVazio) {
                                   Dialogo::mensagem(Dialogo::Icone::Nenhum,
                                                     QStringLiteral("Não existem movimentos!"));
                                   return std::nullopt;
                               }
                               // Builds the lines from the result just tested, which saves the
                               // second calculation that calculaLinhas would make.
                               return ListagemPreparada {
                                   descricao(),
                                   ImpressaoFicheiros::linhasPlano(r, tipo() == ListagemPlano::Tipo::Todas)};
                           });
}

// The frame exists only when the window sits in an MDI area; there it is fixed at its size hint,
// otherwise the cast gives null and nothing is resized.
void WSELAPLANO::showEvent(QShowEvent* evento)
{
    JanelaListagem::showEvent(evento);
    Janelas::colocaNoCanto(this);
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        moldura->setFixedSize(moldura->sizeHint());
}
