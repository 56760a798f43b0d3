/*
 * Ties a code field to its check, its pick list and its labels. FiltroSaida reports the focus
 * coming in, where entra selects the text or offers the heading prefix, and going out, where
 * verifica runs the check and writes its verdict to the field and labels. The button's pesquisa
 * fills the same widgets but leaves the checking to the next exit. Prefixes are written from
 * zero-delay timers and messages go to AvisosCampo, so neither happens inside the focus change.
 */
#include "controls/CampoCodigo.h"

#include "controls/AvisosCampo.h"
#include "controls/Colagem.h"
#include "controls/EDivTeclado.h"
#include "controls/FiltroSaida.h"
#include "controls/FocoUtilizador.h"
#include "controls/PesquisaTabela.h"
#include "core/Brancos.h"
#include "core/MainMod.h"

#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

namespace {

void poeSeDado(QWidget* w, const std::optional<QString>& texto)
{
    if (w && texto)
        w->setProperty("text", *texto);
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
    // Line edits draw their text with the Text role and labels with WindowText, so both are set
    // and either kind of widget turns red.
    p.setColor(QPalette::Text, Qt::red);
    p.setColor(QPalette::WindowText, Qt::red);
    w->setPalette(p);
}

} // namespace

void CampoCodigo::poeTexto(QWidget* w, const QString& texto) { poeSeDado(w, texto); }

CampoCodigo::CampoCodigo(QLineEdit* campo, QPushButton* botao, QWidget* descricao, QWidget* adicional,
                         Verificacao verificacao, Opcoes opcoes, QObject* pai)
    : QObject(pai)
    , campo_(campo)
    , botao_(botao)
    , descricao_(descricao)
    , adicional_(adicional)
    , verificacao_(std::move(verificacao))
    , opcoes_(std::move(opcoes))
{
    FiltroSaida::Accoes accoes;
    accoes.entra = [this](QWidget*, Qt::FocusReason razao) { entra(razao); };
    accoes.sai = [this](QWidget*) { verifica(); };
    (new FiltroSaida(std::move(accoes), this))->vigia(campo_);
    Colagem::de(campo_)->defineRegra(Colagem::codigo);
    if (botao_) {
        // The button is reached by its access key or the mouse; Enter and
        // Tab go from field to field.
        botao_->setFocusPolicy(Qt::NoFocus);
        connect(botao_, &QPushButton::clicked, this, &CampoCodigo::pesquisa);
    }
}

void CampoCodigo::entra(Qt::FocusReason razao)
{
    const bool activa = ActivaBaseUtilizador == u"1";
    switch (opcoes_.prefixo) {
    case Prefixo::Nenhum:
        break;
    case Prefixo::Substitui: {
        // The Tag that pesquisa sets ends the entry here, with neither prefix nor selection, so
        // the chosen code stays as it is.
        if (EDivTeclado::Tag(campo_) == u"1")
            return;
        // Coming back from a box or another window is not entering the
        // field: what the user typed stays.
        if (focoDoUtilizador(razao) && campo_->isEnabled() && activa) {
            // Posted to run after the field's own focus handling; with campo_ as context, the call
            // is dropped if the field is destroyed first.
            QTimer::singleShot(0, campo_, [c = campo_] {
                c->setText(BasePlanoUtilizador);
                c->end(false);
            });
            return;
        }
        break;
    }
    case Prefixo::Sempre:
        // What the user typed stays when the field gets the focus back from
        // a box, another window, its own refusal or the pick list.
        if (focoDoUtilizador(razao) && !AvisosCampo::movendoFoco() && !escolhendo_ && campo_->isEnabled()
            && activa) {
            QTimer::singleShot(0, campo_, [c = campo_] {
                c->setText(BasePlanoUtilizador);
                c->end(false);
            });
            return;
        }
        break;
    case Prefixo::SeVazio:
        // With no prefix in use the text stays selected. Otherwise an empty field gets the trimmed
        // prefix, and the selection is dropped with the cursor at the end, so that typing appends
        // instead of replacing.
        QTimer::singleShot(0, campo_, [c = campo_, activa] {
            c->selectAll();
            if (!activa)
                return;
            if (c->isEnabled() && c->text().isEmpty())
                c->setText(aparaBrancos(BasePlanoUtilizador));
            c->deselect();
            c->end(false);
        });
        return;
    }
    FiltroSaida::seleccionaDepois(campo_);
}

bool CampoCodigo::verifica()
{
    if (!verificacao_)
        return false;
    Veredicto v;
    try {
        v = verificacao_(campo_->text());
    } catch (...) {
        // No verdict came back, so the field, the labels and the colours keep what they had.
        AvisosCampo::erro(std::current_exception(), campo_);
        return false;
    }
    const bool marcado = opcoes_.marcaInexistente && v.resultado == Veredicto::Resultado::Inexistente;
    if (marcado) {
        v.descricao = v.mensagem;
        v.adicional = QString();
    }
    if (v.resultado != Veredicto::Resultado::Vazio)
        campo_->setText(v.codigo);
    poeSeDado(descricao_, v.descricao);
    poeSeDado(adicional_, v.adicional);
    if (opcoes_.marcaInexistente && (marcado || v.aceite()))
        marca(marcado);
    // Called for every outcome when set, Vazio included, and before passou is emitted.
    if (v.seguimento)
        v.seguimento();
    switch (v.resultado) {
    case Veredicto::Resultado::Vazio:
        return false;
    case Veredicto::Resultado::Inexistente:
        if (!marcado)
            AvisosCampo::recusa(v.mensagem, campo_);
        // False for a marked code as well, although no message is queued for it: a caller must not
        // take silence for acceptance.
        return false;
    case Veredicto::Resultado::Recusado:
        AvisosCampo::recusa(v.mensagem, campo_);
        return false;
    case Veredicto::Resultado::Aceite:
        emit passou(v);
        return true;
    }
    return false;
}

void CampoCodigo::marca(bool inexistente)
{
    inexistente_ = inexistente;
    for (QWidget* w : {static_cast<QWidget*>(campo_), descricao_, adicional_})
        pinta(w, inexistente);
}

void CampoCodigo::pesquisa()
{
    // A code chosen from the list is not replaced by the heading prefix.
    if (opcoes_.prefixo == Prefixo::Substitui)
        EDivTeclado::PoeTag(campo_, QStringLiteral("1"));
    PesquisaTabela(opcoes_.listaActual ? opcoes_.listaActual() : opcoes_.lista);
    // A cancelled list leaves empty elements, which empty the field.
    if (opcoes_.escolhida) {
        opcoes_.escolhida(ResultadoPesquisa);
    } else {
        // value() gives an empty string for an element that is not there, so a short or empty
        // result clears the widgets instead of failing.
        campo_->setText(ResultadoPesquisa.value(1));
        poeTexto(descricao_, ResultadoPesquisa.value(2));
        poeTexto(adicional_, ResultadoPesquisa.value(3));
    }
    // The focus event is handled inside setFocus, so the flag need only hold around it: entra sees
    // it and, under Prefixo::Sempre, does not write the prefix over the chosen code.
    escolhendo_ = true;
    campo_->setFocus(Qt::OtherFocusReason);
    escolhendo_ = false;
    campo_->selectAll();
    emit escolhido();
}

// Runs no check, and leaves the red marking and the field's Tag as they were.
void CampoCodigo::limpa()
{
    campo_->clear();
    poeTexto(descricao_, QString());
    poeTexto(adicional_, QString());
}
