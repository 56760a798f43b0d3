/*
 * Runs one code field by watching its focus events. Entering prepares the text, from a zero timer;
 * leaving asks VerificaCodigo for a verdict, which goes to aceita() or recusa() to fill the field,
 * the labels and the post button. The pick list takes another path: its row is copied in unchecked
 * and the focus returns to the field, so that the next leaving checks it. An accepted supplier
 * also writes the currency and cost centre into their fields and runs their checks. Both paths set
 * taxa_, which must be in place before a signal tells the window to use it.
 */
#include "documents/ui/CampoCodigo.h"

#include "controls/EDiv.h"
#include "controls/PesquisaTabela.h"
#include "core/MainMod.h"
#include "documents/ui/AvisosAdiados.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

const QString MensagemCativos = QStringLiteral("Existem Requisições neste fornecedor que Cativam Verba no Orçamento.");

using DefinicaoPesquisa = CampoCodigo::Pesquisa;

// Builds the pick list of a kind. The order of the fields matters: pesquisa() takes elements 1, 2
// and 3 of the result for the code, the description and the additional label, so a further column
// belongs at the end, as the supplier's situation does.
DefinicaoPesquisa definicao(TipoCodigo tipo, int larguraTipo, UsoCodigo uso)
{
    const bool filtro = uso == UsoCodigo::Filtro;
    switch (tipo) {
    case TipoCodigo::TipoMovimento:
        if (filtro)
            return {1,
                    QStringLiteral("Tipos de Movimento"),
                    QStringLiteral("tiposmov"),
                    {},
                    {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                    {QStringLiteral("CODIGO"), QStringLiteral("DESCRIÇÃO")},
                    {larguraTipo, 50},
                    {}};
        return {1,
                QStringLiteral("Tipos de Movimento"),
                QStringLiteral("tiposmov"),
                {},
                {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("AFECTAFOR")},
                {QStringLiteral("CODIGO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("AFECTA")},
                {larguraTipo, 50, 2},
                {}};
    case TipoCodigo::Fornecedor:
        if (filtro)
            return {2,
                    QStringLiteral("Pesquisa de Fornecedores"),
                    QStringLiteral("Fornecedor"),
                    {},
                    {QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("contribuinte")},
                    {QStringLiteral("Codigo"), QStringLiteral("Nome do Fornecedor"), QStringLiteral("Contribuinte")},
                    {8, 50, 15},
                    {}};
        return {2,
                QStringLiteral("Pesquisa de Fornecedores"),
                QStringLiteral("Fornecedor"),
                {},
                {QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("contribuinte"),
                 QStringLiteral("situacao")},
                {QStringLiteral("Codigo"), QStringLiteral("Nome do Fornecedor"), QStringLiteral("Contribuinte"),
                 QStringLiteral("Sit.")},
                {8, 50, 15, 1},
                {}};
    case TipoCodigo::Rubrica: {
        // Movement headings only, their kind judged as the field check judges it.
        OpcoesPesquisa o;
        // This value goes with the question mark in the suffix below; change the two together.
        o.valoresSufixo = {QStringLiteral("M")};
        return {1,
                QStringLiteral("Plano"),
                QStringLiteral("plano"),
                QStringLiteral(" where TIPOCONTA = ? COLLATE BINARY"),
                {QStringLiteral("CODIGO"), QStringLiteral("TITULO"), QStringLiteral("TIPOconta")},
                {QStringLiteral("Conta"), QStringLiteral("Titulo"), QStringLiteral("Tipo")},
                {18, 35, 4},
                o};
    }
    case TipoCodigo::CentroCusto:
        return {1,
                QStringLiteral("CENTROS DE CUSTO"),
                QStringLiteral("CENTROCUSTO"),
                {},
                {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                {QStringLiteral("CODIGO"), QStringLiteral("DESCRIÇÃO")},
                {8, 50},
                {}};
    case TipoCodigo::Cambio: {
        OpcoesPesquisa o;
        // The third column is the rate. pesquisa() reads it back from its displayed form through
        // montanteDaPesquisa().
        o.colunasMontante = {3};
        return {1,
                QStringLiteral("Tabela de Câmbios"),
                QStringLiteral("cambios"),
                {},
                {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("valor")},
                {QStringLiteral("CODIGO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("VALOR")},
                {3, 30, 20},
                o};
    }
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators points out a
    // kind without a list. At run time such a kind would get an empty definition, with no table.
    return {};
}

// The pick list writes an amount in full with the regional decimal sign.
Montante montanteDaPesquisa(const QString& texto)
{
    // An empty search text would match at each position in replace(), so the point stands in for a
    // missing sign. With a decimal comma, "200,482" becomes "200.482"; text that deTexto() cannot
    // read gives zero.
    const QString decimal = SimboloDecimal.isEmpty() ? QStringLiteral(".") : SimboloDecimal;
    return Montante::deTexto(QString(texto).replace(decimal, QStringLiteral("."))).value_or(Montante());
}

// A label or a text box.
void poeTexto(QWidget* w, const QString& texto)
{
    // QLabel and QLineEdit both have a property named text, so neither needs a cast. A widget
    // without one would merely gain a dynamic property and show nothing.
    if (w)
        w->setProperty("text", texto);
}

void pinta(QWidget* w, bool vermelho)
{
    if (!w)
        return;
    if (!vermelho) {
        // Back to the colours it inherits.
        w->setPalette(QPalette());
        return;
    }
    QPalette p = w->palette();
    // A text box draws with the Text role and a label with WindowText; setting both makes the
    // colour work for either.
    p.setColor(QPalette::Text, Qt::red);
    p.setColor(QPalette::WindowText, Qt::red);
    w->setPalette(p);
}

} // namespace

CampoCodigo::CampoCodigo(TipoCodigo tipo, QLineEdit* campo, QPushButton* botao, QWidget* descricao,
                         QWidget* adicional, QSqlDatabase& db, Opcoes opcoes, QObject* pai)
    : QObject(pai)
    , tipo_(tipo)
    , campo_(campo)
    , botao_(botao)
    , descricao_(descricao)
    , adicional_(adicional)
    , db_(&db)
    , opcoes_(opcoes)
{
    // The field must be given, as it is used here without a test; the button and the labels may be
    // null.
    campo_->installEventFilter(this);
    if (botao_) {
        // The button is reached by its access key or the mouse; Enter and
        // Tab go from field to field.
        botao_->setFocusPolicy(Qt::NoFocus);
        connect(botao_, &QPushButton::clicked, this, &CampoCodigo::pesquisa);
    }
}

// The filter runs before the field handles the event itself, and the base class returns false, so
// the event still reaches the field afterwards.
bool CampoCodigo::eventFilter(QObject* objecto, QEvent* evento)
{
    if (objecto == campo_) {
        if (evento->type() == QEvent::FocusIn) {
            entra(static_cast<QFocusEvent*>(evento)->reason());
        } else if (evento->type() == QEvent::FocusOut) {
            // A box or another window taking the focus is not leaving the
            // field, nor is a focus move that a check makes.
            const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason
                && !AvisosAdiados::movendoFoco())
                verifica();
        }
    }
    return QObject::eventFilter(objecto, evento);
}

// Decides what entering the field does to its text, but acts from a zero timer, once the field has
// finished its own handling of the focus event, which could otherwise undo the selection. The
// field is the timer's context object, so the call is dropped if the field is destroyed first.
void CampoCodigo::entra(Qt::FocusReason razao)
{
    if (!opcoes_.prefixoRubrica) {
        QTimer::singleShot(0, campo_, [c = campo_] { c->selectAll(); });
        return;
    }
    if (!opcoes_.prefixoSempre && EDivTeclado::Tag(campo_) == u"1")
        return;
    // Coming back from a box or another window is not entering the field:
    // what the user typed stays.
    const bool regressa = razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason
                          || (opcoes_.prefixoSempre && (escolhendo_ || AvisosAdiados::movendoFoco()));
    // Settled now and captured, not worked out in the timer: escolhendo_ is true only while
    // pesquisa() is moving the focus, and would read false by the time the lambda runs.
    const bool prefixo = !regressa && campo_->isEnabled() && ActivaBaseUtilizador == u"1";
    QTimer::singleShot(0, campo_, [c = campo_, prefixo] {
        if (prefixo) {
            c->setText(BasePlanoUtilizador);
            // The cursor goes after the prefix with nothing selected, so typing continues it:
            // prefix "02" and then "01" give "0201".
            c->end(false);
        } else {
            c->selectAll();
        }
    });
}

// Hands the verdict to aceita() or recusa(). An empty code goes to neither, so the labels, the
// rate and the post button stay as they were. It needs no focus change: an accepted supplier calls
// it directly on the fields it has filled.
bool CampoCodigo::verifica()
{
    VeredictoCodigo v;
    // A field that marks what it does not find looks an empty code up too.
    const QString texto =
        opcoes_.marcaInexistente && campo_->text().trimmed().isEmpty() ? QStringLiteral("0") : campo_->text();
    // This runs inside a Qt event handler, which exceptions must not leave. A failed lookup is
    // therefore reported through AvisosAdiados and counts as not passed, with the field and its
    // labels untouched.
    try {
        v = VerificaCodigo::verifica(*db_, tipo_, texto, opcoes_.uso);
    } catch (...) {
        AvisosAdiados::erro(std::current_exception(), campo_);
        return false;
    }
    switch (v.resultado) {
    case VeredictoCodigo::Resultado::Vazio:
        return false;
    case VeredictoCodigo::Resultado::Inexistente:
        // Only the text is replaced; the result stays in the verdict, because recusa() branches on
        // it.
        if (!opcoes_.mensagemInexistente.isEmpty())
            v.mensagem = opcoes_.mensagemInexistente;
        recusa(v);
        return false;
    case VeredictoCodigo::Resultado::Recusado:
        if (!opcoes_.mensagemRecusado.isEmpty())
            v.mensagem = opcoes_.mensagemRecusado;
        recusa(v);
        return false;
    case VeredictoCodigo::Resultado::Aceite:
        aceita(v);
        return true;
    }
    return false;
}

// Either marks the field and lets the focus go, or refuses the code. A refusal changes neither the
// labels nor taxa_, so the rate and the label that shows it stay in step.
void CampoCodigo::recusa(const VeredictoCodigo& v)
{
    if (opcoes_.marcaInexistente && v.resultado == VeredictoCodigo::Resultado::Inexistente) {
        campo_->setText(v.codigo);
        poeTexto(descricao_, v.mensagem);
        poeTexto(adicional_, {});
        marca(true);
        return;
    }
    // A code not there is taken out; a code there but refused stays, and
    // the labels keep what they showed.
    if (v.resultado == VeredictoCodigo::Resultado::Inexistente)
        campo_->clear();
    else
        campo_->setText(v.codigo);
    // Hiding and disabling are kept apart on purpose of effect: another field that passes enables
    // the button again, but cannot bring back one hidden by a blocked supplier. That takes a
    // supplier that passes.
    if (opcoes_.lancar) {
        if (tipo_ == TipoCodigo::Fornecedor && v.resultado == VeredictoCodigo::Resultado::Recusado)
            opcoes_.lancar->setVisible(false);
        else
            opcoes_.lancar->setEnabled(false);
    }
    AvisosAdiados::avisa(v.mensagem, campo_, campo_);
}

void CampoCodigo::marca(bool inexistente)
{
    inexistente_ = inexistente;
    // The cast gives the braced list a single element type. Null labels are passed over in
    // pinta().
    for (QWidget* w : {static_cast<QWidget*>(campo_), descricao_, adicional_})
        pinta(w, inexistente);
}

void CampoCodigo::aceita(const VeredictoCodigo& v)
{
    if (opcoes_.marcaInexistente)
        marca(false);
    campo_->setText(v.codigo);
    poeTexto(descricao_, v.descricao);
    switch (tipo_) {
    case TipoCodigo::TipoMovimento:
        poeTexto(adicional_, v.afecta);
        activaLancar(true);
        break;
    case TipoCodigo::Rubrica:
    case TipoCodigo::CentroCusto:
        activaLancar(true);
        break;
    case TipoCodigo::Cambio:
        // The full rate is kept for calculations; the label shows it with four decimals.
        taxa_ = v.taxa;
        poeTexto(adicional_, Diversos.FDNum(v.taxa, 4));
        activaLancar(true);
        break;
    case TipoCodigo::Fornecedor:
        seguimentoFornecedor(v);
        break;
    }
    // Emitted last, because a receiver may read the field's new state: WMOVFOR works out its final
    // value from taxa() in answer to this signal.
    emit passou(v);
}

void CampoCodigo::seguimentoFornecedor(const VeredictoCodigo& v)
{
    // A supplier that passes shows the post button again; whether it is
    // enabled is for the checks run below.
    if (opcoes_.lancar)
        opcoes_.lancar->setVisible(true);
    // An accepted verdict on a supplier must carry the supplier's record, as it is dereferenced
    // without a test.
    const ConsultaFornecedor::Fornecedor& f = *v.fornecedor;
    poeTexto(adicional_, f.contribuinte);
    if (seguimento_.descontos)
        seguimento_.descontos->setVisible(f.descontos);
    // Both codes are written before either check runs. setText() moves no focus and so checks
    // nothing by itself; the calls to verifica() below fill the labels, set the rate and emit
    // passou.
    if (seguimento_.cambio)
        seguimento_.cambio->campo()->setText(f.cambio);
    if (seguimento_.centroCusto)
        seguimento_.centroCusto->campo()->setText(f.centroCusto);
    if (seguimento_.cambio)
        seguimento_.cambio->verifica();
    if (seguimento_.centroCusto)
        seguimento_.centroCusto->verifica();
    if (seguimento_.cativam) {
        if (v.temCativos)
            AvisosAdiados::avisa(MensagemCativos, nullptr, campo_);
        seguimento_.cativam->setVisible(v.temCativos);
    }
}

void CampoCodigo::activaLancar(bool activo)
{
    if (opcoes_.lancar)
        opcoes_.lancar->setEnabled(activo);
}

void CampoCodigo::pesquisa()
{
    const DefinicaoPesquisa d =
        opcoes_.pesquisa ? *opcoes_.pesquisa : definicao(tipo_, opcoes_.larguraTipoPesquisa, opcoes_.uso);
    // A code chosen from the list is not replaced by the heading prefix.
    if (opcoes_.prefixoRubrica && !opcoes_.prefixoSempre)
        EDivTeclado::PoeTag(campo_, QStringLiteral("1"));
    // The list has to be finished before the next lines run, since they read the chosen row from
    // ResultadoPesquisa.
    PesquisaTabela(d.colunaOrdem, d.titulo, d.sufixo, d.campos, d.titulos, d.larguras, BaseDados, d.tabela,
                   d.opcoes);
    // A cancelled list leaves empty elements, which empty the field.
    campo_->setText(ResultadoPesquisa.value(1));
    poeTexto(descricao_, ResultadoPesquisa.value(2));
    if (tipo_ == TipoCodigo::TipoMovimento || tipo_ == TipoCodigo::Fornecedor) {
        poeTexto(adicional_, ResultadoPesquisa.value(3));
    } else if (tipo_ == TipoCodigo::Cambio) {
        const QString valor = ResultadoPesquisa.value(3);
        // After a cancelled list the rate is zero and the label is emptied instead of showing a
        // zero. A chosen rate shows three decimals here, and four once the check has accepted the
        // code.
        taxa_ = montanteDaPesquisa(valor);
        poeTexto(adicional_, valor.isEmpty() ? QString() : Diversos.FDNum(taxa_, 3));
    }
    // setFocus() can deliver the focus event before it returns, and entra() reads this flag there.
    // Without it, a field with prefixoSempre would replace the code just chosen by the prefix.
    escolhendo_ = true;
    campo_->setFocus(Qt::OtherFocusReason);
    escolhendo_ = false;
    campo_->selectAll();
    emit escolhido();
}

// Runs no check and emits no signal, so a caller must reset by itself whatever it derived from the
// rate, as WMOVFOR::limpaDocumento() does.
void CampoCodigo::limpa()
{
    campo_->clear();
    poeTexto(descricao_, {});
    poeTexto(adicional_, {});
    taxa_ = Montante();
}
