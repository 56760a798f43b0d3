#include "controls/ControlosJanela.h"

#include "controls/Ecra.h"
#include "controls/RotuloFixo.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <utility>

namespace ControlosJanela {

QLineEdit* texto(QWidget* pai, const char* nome, int limite, int largura)
{
    auto* t = controlo<QLineEdit>(pai, nome);
    t->setMaxLength(limite);
    t->setFixedWidth(largura);
    t->setProperty("Tag", QStringLiteral("1"));
    return t;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda)
{
    auto* b = controlo<QPushButton>(pai, nome);
    b->setText(legenda);
    return b;
}

QPushButton* botaoPesquisa(QWidget* pai, const char* nome, const QString& legenda)
{
    QPushButton* b = botao(pai, nome, legenda);
    b->setFixedSize(Ecra::px(375), Ecra::px(315));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

QLabel* rotulo(const QString& texto, QWidget* pai, QWidget* campo)
{
    auto* l = new QLabel(texto, pai);
    l->setProperty("Tag", QStringLiteral("0"));
    l->setBuddy(campo);
    return l;
}

namespace {

// The width at which a line edit shows the text whole: its text, one pixel
// for the cursor after it, its text margins, two pixels on either side, and
// the frame the style draws.
int larguraPara(const QLineEdit* campo, const QString& texto)
{
    const QMargins m = campo->textMargins();
    QStyleOptionFrame o;
    o.initFrom(campo);
    o.lineWidth = campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, campo);
    const QSize conteudo(campo->fontMetrics().horizontalAdvance(texto) + 1 + m.left() + m.right() + 4,
                         campo->fontMetrics().height());
    return campo->style()->sizeFromContents(QStyle::CT_LineEdit, &o, conteudo, campo).width();
}

// Widens its field to its sample when the field is polished or shown (the
// window may have fixed its width after) and whenever it changes its font.
class LarguraAmostra : public QObject {
public:
    LarguraAmostra(QLineEdit* campo, QString amostra)
        : QObject(campo), campo_(campo), amostra_(std::move(amostra))
    {
        setObjectName(QStringLiteral("larguraCodigo"));
        campo->installEventFilter(this);
    }

    void setAmostra(const QString& amostra) { amostra_ = amostra; }

    void aplica()
    {
        const int largura = larguraPara(campo_, amostra_);
        if (campo_->minimumWidth() >= largura)
            return;
        if (campo_->maximumWidth() < largura)
            campo_->setMaximumWidth(largura);
        campo_->setMinimumWidth(largura);
        // The layouts above learn it now, not when their posted request comes:
        // a window that sizes itself as it is shown asks them at once.
        for (QWidget* w = campo_->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
            w->updateGeometry();
    }

protected:
    bool eventFilter(QObject* objecto, QEvent* evento) override
    {
        const QEvent::Type t = evento->type();
        if (objecto == campo_ && (t == QEvent::Polish || t == QEvent::Show || t == QEvent::FontChange))
            aplica();
        return QObject::eventFilter(objecto, evento);
    }

private:
    QLineEdit* campo_;
    QString amostra_;
};

} // namespace

void larguraCodigo(QLineEdit* campo, int tamanho)
{
    const bool curto = tamanho > 0 && tamanho <= 8;
    const int letras = curto ? tamanho + 2 : std::min(tamanho, 30);
    const int largura = larguraPara(campo, QString(letras, u'W'));
    if (curto)
        campo->setFixedWidth(largura);
    else
        campo->setMinimumWidth(largura);
}

void larguraCodigo(QLineEdit* campo, const QString& amostra)
{
    auto* a = campo->findChild<LarguraAmostra*>(QStringLiteral("larguraCodigo"), Qt::FindDirectChildrenOnly);
    if (a)
        a->setAmostra(amostra);
    else
        a = new LarguraAmostra(campo, amostra);
    a->aplica();
}

QString amostraRubrica() { return QStringLiteral("00.00.00.000000.W"); }

void larguraFixa(QWidget* controlo, int twips)
{
    controlo->setFixedWidth(std::max(Ecra::px(twips), controlo->sizeHint().width()));
}

QLabel* legenda(const QString& texto, QWidget* pai, const QFont& fonte, const QColor& cor)
{
    QLabel* l = rotulo(texto, pai);
    l->setFont(fonte);
    if (cor.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor);
        l->setPalette(p);
    }
    return l;
}

QLabel* caixa(QWidget* pai, const char* nome, int larguraMinima)
{
    QLabel* l = larguraMinima > 0 ? controlo<RotuloFixo>(pai, nome) : controlo<QLabel>(pai, nome);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumHeight(Ecra::px(315));
    l->setMinimumWidth(larguraMinima);
    l->setProperty("Tag", QStringLiteral("0"));
    return l;
}

} // namespace ControlosJanela
