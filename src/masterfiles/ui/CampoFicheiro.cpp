/*
 * Joins a code field on screen to the rules of VerificaCodigo. CampoCodigo receives julga as its
 * check; julga translates the verdict into texts for the field and its labels and attaches a
 * follow-up, recusado or aceite. The follow-ups govern the post button, keep the currency's rate
 * and, for a supplier, fill and check the linked fields. A currency picked from the list comes in
 * through escolhido instead, which takes the rate from the chosen row.
 */
#include "masterfiles/ui/CampoFicheiro.h"

#include "controls/AvisosCampo.h"
#include "controls/ControlosJanela.h"
#include "controls/EDiv.h"
#include "core/MainMod.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const QString MensagemCativos = QStringLiteral("Existem Requisições neste fornecedor que Cativam Verba no Orçamento.");

// The pick list writes an amount in full with the regional decimal sign.
Montante montanteDaPesquisa(const QString& texto)
{
    // With a comma as the regional sign, "1,25" is read as "1.25". A text that is not an amount
    // gives a default Montante instead of an error.
    const QString decimal = decimalRegional();
    return Montante::deTexto(QString(texto).replace(decimal, QStringLiteral("."))).value_or(Montante());
}

CampoCodigo::Opcoes opcoesCampo(TipoCodigo tipo, const CampoFicheiro::Opcoes& o)
{
    CampoCodigo::Opcoes r;
    r.prefixo = o.prefixo;
    r.marcaInexistente = o.marcaInexistente;
    // A list named by the window wins; otherwise it follows from the kind of code and its use.
    r.lista = ListasPesquisa::descricao(o.lista.value_or(ListasPesquisa::de(tipo, o.uso)));
    return r;
}

} // namespace

// The base is built before tipo_, db_ and opcoes_, so the functions handed to it may capture this
// but must not be called until construction is over.
CampoFicheiro::CampoFicheiro(TipoCodigo tipo, QLineEdit* campo, QPushButton* botao, QWidget* descricao,
                             QWidget* adicional, QSqlDatabase& db, Opcoes opcoes, QObject* pai)
    : CampoCodigo(
          campo, botao, descricao, adicional, [this](const QString& texto) { return julga(texto); },
          [&] {
              // Reads the opcoes parameter while it is still whole: it is moved into opcoes_ only
              // afterwards, when the members are initialised.
              CampoCodigo::Opcoes o = opcoesCampo(tipo, opcoes);
              // Only the currency handles the chosen row itself, because its list also carries the
              // rate.
              if (tipo == TipoCodigo::Cambio)
                  o.escolhida = [this](const QStringList& linha) { escolhido(linha); };
              return o;
          }(),
          pai)
    , tipo_(tipo)
    , db_(&db)
    , opcoes_(std::move(opcoes))
{
    // Every heading field shows a whole heading, however its window sized it.
    if (tipo == TipoCodigo::Rubrica)
        ControlosJanela::larguraCodigo(campo, ControlosJanela::amostraRubrica());
}

CampoCodigo::Veredicto CampoFicheiro::julga(const QString& texto)
{
    // A window may supply its own function to turn the typed text into the code to check; without
    // one the text goes as it is.
    const VeredictoCodigo v =
        VerificaCodigo::verifica(*db_, tipo_, opcoes_.codigo ? opcoes_.codigo(texto) : texto, opcoes_.uso);
    using R = CampoCodigo::Veredicto::Resultado;
    CampoCodigo::Veredicto r;
    r.codigo = v.codigo;
    switch (v.resultado) {
    // An empty field gets no message and no follow-up, so the post button and the kept rate are
    // not touched from here.
    case VeredictoCodigo::Resultado::Vazio:
        return r;
    case VeredictoCodigo::Resultado::Inexistente:
        r.resultado = R::Inexistente;
        r.mensagem = opcoes_.inexistente.isEmpty() ? v.mensagem : opcoes_.inexistente;
        if (opcoes_.limpaInexistente)
            r.codigo.clear();
        if (opcoes_.limpaDescricao)
            r.descricao = QString();
        // The verdict is captured by copy because the follow-up can run after this function has
        // returned.
        r.seguimento = [this, v] { recusado(v); };
        return r;
    case VeredictoCodigo::Resultado::Recusado:
        // A code there but refused stays, and the labels keep what they showed.
        r.resultado = R::Recusado;
        r.mensagem = opcoes_.recusado.isEmpty() ? v.mensagem : opcoes_.recusado;
        r.seguimento = [this, v] { recusado(v); };
        return r;
    case VeredictoCodigo::Resultado::Aceite:
        r.resultado = R::Aceite;
        // A width of 0 or less leaves the description whole; a width of 30 keeps its first 30
        // characters.
        r.descricao = opcoes_.larguraDescricao > 0 ? v.descricao.left(opcoes_.larguraDescricao) : v.descricao;
        if (tipo_ == TipoCodigo::TipoMovimento)
            r.adicional = v.afecta;
        else if (tipo_ == TipoCodigo::Cambio)
            r.adicional = Diversos.FDNum(v.taxa, 4);
        else if (tipo_ == TipoCodigo::Fornecedor && v.fornecedor)
            r.adicional = v.fornecedor->contribuinte;
        r.seguimento = [this, v] { aceite(v); };
        return r;
    }
    return r;
}

// Serves unknown codes as well as refused ones. A blocked supplier hides the post button, and
// every other case disables it. The two states are separate: activaLancar enables the button again
// but does not bring it back into view.
void CampoFicheiro::recusado(const VeredictoCodigo& v)
{
    if (!opcoes_.lancar)
        return;
    if (tipo_ == TipoCodigo::Fornecedor && v.resultado == VeredictoCodigo::Resultado::Recusado)
        opcoes_.lancar->setVisible(false);
    else
        opcoes_.lancar->setEnabled(false);
}

void CampoFicheiro::aceite(const VeredictoCodigo& v)
{
    switch (tipo_) {
    case TipoCodigo::Cambio:
        taxa_ = v.taxa;
        activaLancar(true);
        break;
    case TipoCodigo::TipoMovimento:
    case TipoCodigo::Rubrica:
    case TipoCodigo::CentroCusto:
        activaLancar(true);
        break;
    case TipoCodigo::Fornecedor:
        seguimentoFornecedor(v);
        break;
    }
    // Emitted last, so whoever listens finds the rate already kept and the linked fields already
    // filled and checked.
    emit encontrou(v);
}

void CampoFicheiro::seguimentoFornecedor(const VeredictoCodigo& v)
{
    // A supplier that passes shows the post button again; whether it is
    // enabled is for the checks run below.
    if (opcoes_.lancar)
        opcoes_.lancar->setVisible(true);
    if (!v.fornecedor)
        return;
    const ConsultaFornecedor::Fornecedor& f = *v.fornecedor;
    if (seguimento_.descontos)
        seguimento_.descontos->setVisible(f.descontos);
    // Both linked fields receive the supplier's codes before either is checked, so the first check
    // already runs with the second field filled. Setting the text does not count as an edit by the
    // user, hence the explicit calls to verifica.
    if (seguimento_.cambio)
        seguimento_.cambio->campo()->setText(f.cambio);
    if (seguimento_.centroCusto)
        seguimento_.centroCusto->campo()->setText(f.centroCusto);
    if (seguimento_.cambio)
        seguimento_.cambio->verifica();
    if (seguimento_.centroCusto)
        seguimento_.centroCusto->verifica();
    // The warning depends on this widget being given: without it, commitments pass unmentioned.
    // The widget is also hidden again when the next supplier has none.
    if (seguimento_.cativam) {
        if (v.temCativos)
            AvisosCampo::avisa(MensagemCativos, nullptr, campo());
        seguimento_.cativam->setVisible(v.temCativos);
    }
}

void CampoFicheiro::activaLancar(bool activo)
{
    if (opcoes_.lancar)
        opcoes_.lancar->setEnabled(activo);
}

void CampoFicheiro::escolhido(const QStringList& linha)
{
    // A cancelled list leaves empty elements, which empty the field.
    campo()->setText(linha.value(1));
    poeTexto(descricao(), linha.value(2));
    const QString valor = linha.value(3);
    taxa_ = montanteDaPesquisa(valor);
    // Without a rate the label is left blank rather than showing a formatted default amount.
    poeTexto(adicional(), valor.isEmpty() ? QString() : Diversos.FDNum(taxa_, 3));
}

void CampoFicheiro::limpa()
{
    CampoCodigo::limpa();
    // Keeps the rate of the previous currency from outliving the code it belonged to.
    taxa_ = Montante();
}
