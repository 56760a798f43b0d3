/*
 * Sets up the generic table window for the rows of utilizadores and supplies the rules that depend
 * on who is signed on. A description built ahead of the base class carries the table, the captions
 * and the permission checks; the constructor then adds the two callbacks that need the window
 * itself, editing and deletion. Editing runs the WUtilizadores1 dialog, and deletion goes to
 * Utilizadores::elimina. The checks ask for the session's operator each time they run, while the
 * button states keep the one read at construction.
 */
#include "shell/WUtilizadores.h"

#include "controls/ChamadaGuardada.h"
#include "controls/Dialogo.h"
#include "controls/EDiv.h"
#include "controls/MostraErro.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/Sql.h"
#include "core/Utilizadores.h"
#include "shell/WUtilizadores1.h"

#include <QPushButton>

namespace {

QString codigoDe(const QSqlRecord& linha) { return Sql::texto(linha.value(QStringLiteral("Codigo"))); }
QString nomeDe(const QSqlRecord& linha) { return Sql::texto(linha.value(QStringLiteral("Nome"))); }

// Past a disabled button the rules refuse all the same; the window says so first.
bool gestorOuRecusa(bool pode)
{
    // The refusal is told here, so a caller only has to pass the bool on.
    if (!pode)
        MostraErro(ErroBD::PermissaoNegada);
    return pode;
}

// Runs in the constructor's initialiser list, before the window exists, so nothing in it may use
// the window; the callbacks that capture this are added in the constructor body.
DescricaoJanela descricao()
{
    DescricaoJanela d;
    d.tabela.tabela = QStringLiteral("utilizadores");
    d.tabela.colunaCodigo = QStringLiteral("Codigo");
    d.titulo = QStringLiteral("TABELA DE UTILIZADORES");
    d.colunaIcone = QStringLiteral("Nome");
    d.icone = QStringLiteral(":/utilizador.svg");
    // A code past "99" comes after it.
    d.ordem = QStringLiteral("CAST(trim(Codigo) AS INTEGER), Codigo");
    d.semSeleccao = QStringLiteral("Não seleccionou nenhum utilizador !");
    d.vazioAlterar = d.semSeleccao;
    d.vazioEliminar = d.semSeleccao;
    d.botoes = {QStringLiteral("novo"), QStringLiteral("eliminar"), QStringLiteral("alterar"),
                QStringLiteral("saida")};
    d.legendaNovo = QStringLiteral("&Adicionar");
    d.legendaAlterar = QStringLiteral("A&lterar");
    d.legendaSaida = QStringLiteral("&Fechar");
    d.grelhaSemTag = true;
    d.larguraGrelha = 6195;
    d.alturaGrelha = 3795;

    d.verificaNovo = [] { return gestorOuRecusa(Utilizadores::podeCriar(Utilizadores::operadorDaSessao())); };
    // This rule depends on the row: the chosen user's code goes in with the operator, so the
    // answer can change from one row to the next. Creating and deleting look at the operator
    // alone.
    d.verificaAlteracao = [](const QSqlRecord& linha) {
        if (Utilizadores::podeAlterar(Utilizadores::operadorDaSessao(), codigoDe(linha)))
            return true;
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Só pode alterar os seus próprios dados !"));
        return false;
    };
    d.verificaEliminacao = [](const QSqlRecord&) {
        return gestorOuRecusa(Utilizadores::podeEliminar(Utilizadores::operadorDaSessao()));
    };
    // The capitals are for the question only: a user stored as "ana" is asked about as "ANA".
    d.perguntaEliminacao = [](const QSqlRecord& linha) {
        return QStringLiteral("Confirma a eliminação do Utilizador ") + nomeDe(linha).toUpper() + QStringLiteral("  ?");
    };
    d.legendaConfirma = QStringLiteral("Confirma");
    d.desaparecido = QStringLiteral("Este utilizador já não existe na base de dados.");
    d.iconeDesaparecido = Dialogo::Icone::Aviso;
    return d;
}

} // namespace

WUtilizadores* WUtilizadores::abre()
{
    // The connection is obtained first, so a failure leaves no window behind; on success its
    // ownership moves into the window.
    std::unique_ptr<Ligacao> ligacao = ligacaoDaJanela();
    return ligacao ? new WUtilizadores(std::move(ligacao)) : nullptr;
}

// The four cmd members are second names for buttons of the base class, copied as pointers, so the
// base must be constructed before them.
WUtilizadores::WUtilizadores(std::unique_ptr<Ligacao> ligacao)
    : JanelaTabela(descricao(), std::move(ligacao))
    , cmdAdicionar(novo)
    , cmdEliminar(eliminar)
    , cmdAlterar(alterar)
    , cmdFechar(saida)
{
    for (QPushButton* b : {cmdAdicionar, cmdEliminar, cmdAlterar, cmdFechar}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setMinimumSize(89, 33);
        EDivTeclado::PoeTag(b, QString());
    }
    // Who is no manager finds adding and deleting off while the window is open.
    const Utilizadores::Operador operador = Utilizadores::operadorDaSessao();
    // The operator is captured by value, so the condition does not hang on a local variable of the
    // constructor.
    defineActivo(cmdAdicionar, Estado::Consulta, [operador] { return Utilizadores::podeCriar(operador); });
    defineActivo(cmdEliminar, Estado::Consulta, [operador] { return Utilizadores::podeEliminar(operador); });

    // Taken by reference: the callbacks must land in the base's own description, not in a copy.
    DescricaoJanela& d = descricaoJanela();
    d.editor = [this](const std::optional<RegistoCarregado>& registo) { edita(registo); };
    d.eliminacao = [this](const QSqlRecord& linha) {
        // Only while it is as listed.
        const RegistoCarregado listado = RegistoCarregado::listado(
            QStringLiteral("utilizadores"), {{QStringLiteral("Codigo"), codigoDe(linha)}}, linha);
        const bool feita = Utilizadores::elimina(db(), Utilizadores::operadorDaSessao(), listado);
        return RegrasTabela::Eliminacao{feita ? RegrasTabela::Eliminacao::Eliminado
                                              : RegrasTabela::Eliminacao::Desaparecido};
    };
}

void WUtilizadores::Adiciona() { Novo(); }

void WUtilizadores::edita(const std::optional<RegistoCarregado>& registo)
{
    if (registo) {
        // The dialog saves only while the row is still as loaded.
        WUtilizadores1 dialogo(WUtilizadores1::Alterar, db(), this);
        dialogo.preenche(*registo);
        // The dialog does the saving itself through the connection lent to it, so its result is
        // not needed here.
        Dialogo::executa(dialogo);
        return;
    }
    // Worked out before any dialog exists; without a code none opens. Utilizadores::cria is called
    // only when the dialog saves.
    const std::optional<QString> codigo = calculaGuardado([this] { return Utilizadores::proximoCodigo(db()); });
    if (!codigo)
        return;
    WUtilizadores1 dialogo(WUtilizadores1::Criar, db(), this);
    dialogo.novo(*codigo);
    Dialogo::executa(dialogo);
}
