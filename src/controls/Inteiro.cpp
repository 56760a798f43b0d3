/*
 * Keeps a whole number in two places: the text on show and valor_, the last number accepted.
 * Typing and pasting change the text first; mostra brings both into line and emits Change when the
 * number differs. The upper bound is checked with a message on key release and after a paste, the
 * lower one in valida, which also accepts a number within the bounds. Steps and refused keys end
 * in ressalta, which runs valida and selects the text again.
 */
#include "controls/Inteiro.h"

#include "controls/Colagem.h"
#include "controls/NumeroColado.h"
#include "controls/PropriedadesControlo.h"
#include "controls/SobeDesce.h"
#include "controls/Dialogo.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <limits>

namespace {

constexpr int16_t MaximoOmissao = 32000;
constexpr int16_t MinimoOmissao = -32000;

} // namespace

Inteiro::Inteiro(QWidget* parent)
    : CampoEntrada(QStringLiteral("Text1"), ComSobeDesce::Sim, parent), Text1(linha()), UpDown1(sobeDesce())
{
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1->setText(QStringLiteral("0"));
    Colagem::de(Text1)->defineRegra([this](const Colagem::Texto& t) { return colado(t); });
}

// Reads an optional sign and the digits after it, stopping at the first other character: "-12a"
// gives -12, while an empty text or a lone "-" gives 0.
int64_t Inteiro::numeroMostrado() const
{
    const QString t = Text1->text().trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negativo = t[i] == u'-';
        ++i;
    }
    int64_t n = 0;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
        // Further digits are dropped once n reaches 10^12, so n stays below 10^13 and cannot
        // overflow, yet is still far beyond the int16_t bounds it is compared with.
        if (n < 1'000'000'000'000)
            n = n * 10 + (t[i].unicode() - '0');
    }
    return negativo ? -n : n;
}

int16_t Inteiro::Valor() const
{
    // A text such as "40000" does not fit int16_t and reads as 0 instead of wrapping to a negative
    // number.
    const int64_t n = numeroMostrado();
    if (n > std::numeric_limits<int16_t>::max() || n < std::numeric_limits<int16_t>::min())
        return 0;
    return int16_t(n);
}

void Inteiro::mostra(int32_t v)
{
    // valor_ and the text are both updated before Change goes out, so a handler sees the new
    // number. Showing the same number again rewrites the text, "007" becoming "7", without a
    // signal.
    const bool mudou = v != valor_;
    valor_ = v;
    Text1->setText(QString::number(v));
    if (mudou)
        emit Change();
}

void Inteiro::setValor(int16_t v)
{
    // The lower bound is applied last, so it wins if the two bounds ever cross.
    if (v > maximo_)
        v = maximo_;
    if (v < minimo_)
        v = minimo_;
    mostra(v);
}

void Inteiro::setMaximo(int16_t v)
{
    // The text and valor_ are cut separately because the text may hold a typed number not yet
    // accepted. Neither cut emits Change.
    if (numeroMostrado() > v)
        Text1->setText(QString::number(v));
    maximo_ = v;
    if (valor_ > v)
        valor_ = v;
}

void Inteiro::setMinimo(int16_t v)
{
    if (numeroMostrado() < v)
        Text1->setText(QString::number(v));
    minimo_ = v;
    if (valor_ < v)
        valor_ = v;
}

void Inteiro::passo(int delta)
{
    if (Locked())
        return;
    // The step starts from valor_, not from digits still waiting to be accepted. At a bound it
    // returns without selecting the text again.
    if (delta > 0 && valor_ < maximo_)
        mostra(valor_ + 1);
    else if (delta < 0 && valor_ > minimo_)
        mostra(valor_ - 1);
    else
        return;
    ressalta();
}

void Inteiro::valida(bool devolveFoco)
{
    const int64_t n = numeroMostrado();
    // Acceptance comes first. With bounds 1 to 10 and valor_ 5, a typed 8 goes through mostra and
    // emits Change; a typed 0 is skipped here, then brings the message below and is replaced by 1.
    if (n >= minimo_ && n <= maximo_ && n != valor_)
        mostra(int32_t(n));
    if (numeroMostrado() < minimo_) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Número demasiado Pequeno !\ro Mínimo é ")
                                                      + QString::number(minimo_));
        mostra(minimo_);
    }
    // Leaving never keeps a number outside the bounds.
    if (numeroMostrado() < minimo_)
        Text1->setText(QString::number(minimo_));
    if (numeroMostrado() > maximo_)
        Text1->setText(QString::number(maximo_));
    if (devolveFoco && Text1->isVisible()) {
        Text1->setFocus(Qt::OtherFocusReason);
        Text1->selectAll();
    }
}

void Inteiro::ressalta()
{
    // hasFocus() is evaluated before valida starts, so a message box opened inside it cannot
    // change whether the focus is given back.
    semVerificarSaida([this] { valida(Text1->hasFocus()); });
}

CampoEntrada::Decisao Inteiro::filtraCaracter(int16_t& k)
{
    bool aceite;
    if (k == '-') {
        // A second minus is accepted only when the whole text is selected, since the key then
        // replaces the old sign along with the rest.
        const bool tudo = Text1->selectedText().size() == Text1->text().size();
        aceite = tudo || !Text1->text().contains(u'-');
    } else {
        // 8 is Backspace, which has to pass for the field to delete.
        aceite = (k >= '0' && k <= '9') || k == 8;
    }
    if (aceite)
        return Decisao::Anfitriao;
    Text1->end(false);
    ressalta();
    return Decisao::Come;
}

void Inteiro::teclaLargada(QKeyEvent* /*tecla*/)
{
    // Only the upper bound can be tested while typing: with a minimum of 10, the "1" on the way to
    // "15" would already be refused.
    if (!Locked())
        verificaMaximo();
}

void Inteiro::verificaMaximo()
{
    if (numeroMostrado() > maximo_) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Número demasiado Grande !\ro Máximo é ")
                                                      + QString::number(maximo_));
        // Makes valor_ equal to the bound, so the valida that ressalta runs next has nothing to
        // correct and only selects the text.
        mostra(maximo_);
        ressalta();
    }
}

Colagem::Resposta Inteiro::colado(const Colagem::Texto& t)
{
    if (t.nada())
        return Colagem::Resposta::mostra(t.com({}), t.inicio);
    // "1.000" is a thousand where "." groups thousands; "3,5" no whole number.
    const std::optional<NumeroColado> lido = NumeroColado::le(t, false);
    if (!lido || !lido->numero.fraccao.isEmpty())
        return Colagem::Resposta::recusa(QStringLiteral("O texto colado não é um número inteiro: ")
                                         + Colagem::citado(t.colado));
    // valor_ is left as it was, as with typed digits; a number within the bounds waits for valida
    // to accept it.
    Text1->setText(lido->texto);
    Text1->setCursorPosition(int(lido->cursor));
    // Above the upper bound as a typed number is.
    verificaMaximo();
    return Colagem::Resposta::feita();
}

void Inteiro::lePropriedades(const QVariantMap& propriedades)
{
    auto le = [&](const char* nome, const QVariant& omissao = {}) {
        return PropriedadesControlo::procura(propriedades, QString::fromLatin1(nome), omissao);
    };
    // "Enabled", absent or not, has the last word over "Acesso".
    setAcesso(le("Acesso", true).toBool());
    setEnabled(le("Enabled", true).toBool());
    setBackCor(le("backcor", QColor(Qt::white)).value<QColor>());
    setForeCor(le("forecor", QColor(Qt::black)).value<QColor>());
    // The bounds go in before the value because setValor clamps to them: with Maximo 100, a stored
    // valor of 250 becomes 100.
    setMaximo(int16_t(le("Maximo", MaximoOmissao).toInt()));
    setMinimo(int16_t(le("Minimo", MinimoOmissao).toInt()));
    const QVariant fonte = le("fonte");
    if (fonte.isValid())
        setFonte(fonte.value<QFont>());
    setValor(int16_t(le("valor", 0).toInt()));
}

QVariantMap Inteiro::gravaPropriedades() const
{
    QVariantMap r;
    // The number and the colours are left out when they equal the values lePropriedades assumes
    // for absent ones (0, white, black), so these defaults must stay the same in both methods. The
    // font and the bounds are written every time.
    if (Valor() != 0)
        r.insert(QStringLiteral("valor"), Valor());
    gravaActivo(r, true);
    if (BackCor() != QColor(Qt::white))
        r.insert(QStringLiteral("backcor"), BackCor());
    if (ForeCor() != QColor(Qt::black))
        r.insert(QStringLiteral("forecor"), ForeCor());
    r.insert(QStringLiteral("fonte"), Fonte());
    r.insert(QStringLiteral("Maximo"), Maximo());
    r.insert(QStringLiteral("Minimo"), Minimo());
    return r;
}
