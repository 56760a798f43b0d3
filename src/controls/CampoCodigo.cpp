#include "controls/CampoCodigo.h"

#include "controls/AvisosCampo.h"
#include "controls/EDivTeclado.h"
#include "controls/FiltroSaida.h"
#include "controls/FocoUtilizador.h"
#include "controls/PesquisaTabela.h"
#include "core/Brancos.h"
#include "core/MainMod.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

void poeTexto(QLabel* l, const std::optional<QString>& texto)
{
    if (l && texto)
        l->setText(*texto);
}

} // namespace

CampoCodigo::CampoCodigo(QLineEdit* campo, QPushButton* botao, QLabel* descricao, QLabel* adicional,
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
        if (EDivTeclado::Tag(campo_) == u"1")
            return;
        // Coming back from a box or another window is not entering the
        // field: what the user typed stays.
        if (focoDoUtilizador(razao) && campo_->isEnabled() && activa) {
            QTimer::singleShot(0, campo_, [c = campo_] {
                c->setText(BasePlanoUtilizador);
                c->end(false);
            });
            return;
        }
        break;
    }
    case Prefixo::SeVazio:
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

void CampoCodigo::verifica()
{
    if (!verificacao_)
        return;
    Veredicto v;
    try {
        v = verificacao_(campo_->text());
    } catch (...) {
        AvisosCampo::erro(std::current_exception(), campo_);
        return;
    }
    if (v.resultado != Veredicto::Resultado::Vazio)
        campo_->setText(v.codigo);
    poeTexto(descricao_, v.descricao);
    poeTexto(adicional_, v.adicional);
    if (v.seguimento)
        v.seguimento();
    switch (v.resultado) {
    case Veredicto::Resultado::Vazio:
        return;
    case Veredicto::Resultado::Inexistente:
    case Veredicto::Resultado::Recusado:
        AvisosCampo::recusa(v.mensagem, campo_);
        return;
    case Veredicto::Resultado::Aceite:
        emit passou(v);
        return;
    }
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
        campo_->setText(ResultadoPesquisa.value(1));
        poeTexto(descricao_, ResultadoPesquisa.value(2));
        poeTexto(adicional_, ResultadoPesquisa.value(3));
    }
    campo_->setFocus(Qt::OtherFocusReason);
    campo_->selectAll();
}

void CampoCodigo::limpa()
{
    campo_->clear();
    poeTexto(descricao_, QString());
    poeTexto(adicional_, QString());
}
