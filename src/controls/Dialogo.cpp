/*
 * Passes modal boxes through one path: mensagem builds a standard box and hands it to executa,
 * which rewrites the line breaks of plain labels and then takes the result from the installed
 * responder or from the dialog's own modal loop. The responder lives in a function-local static,
 * so defineRespondedor must be called before the box it is to answer is shown.
 */
#include "controls/Dialogo.h"

#include "controls/PoeIcone.h"
#include "core/MainMod.h"

#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

namespace {

Dialogo::Respondedor& respondedor()
{
    static Dialogo::Respondedor r;
    return r;
}

QMessageBox::Icon iconeQt(Dialogo::Icone i)
{
    switch (i) {
    case Dialogo::Icone::Informacao: return QMessageBox::Information;
    case Dialogo::Icone::Aviso: return QMessageBox::Warning;
    case Dialogo::Icone::Critico: return QMessageBox::Critical;
    case Dialogo::Icone::Pergunta: return QMessageBox::Question;
    case Dialogo::Icone::Nenhum: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

namespace Dialogo {

QString quebrasDeLinha(const QString& texto)
{
    if (!texto.contains(u'\r'))
        return texto;
    QString r = texto;
    // Pairs go first: "a\r\nb\rc" becomes "a\nb\nc". Replacing lone returns first would turn the
    // pair into two line breaks.
    r.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    r.replace(u'\r', u'\n');
    return r;
}

int executa(QDialog& dialogo)
{
    // Many stored messages break their lines with a carriage return alone,
    // which a label would not break at. Rich text is left alone.
    for (QLabel* l : dialogo.findChildren<QLabel*>()) {
        const bool simples = l->textFormat() == Qt::PlainText
                             || (l->textFormat() == Qt::AutoText && !Qt::mightBeRichText(l->text()));
        if (simples && l->text().contains(u'\r'))
            l->setText(quebrasDeLinha(l->text()));
    }
    // An empty std::function tests false, so removing the responder brings back the real modal
    // loop.
    if (respondedor())
        return respondedor()(dialogo);
    return dialogo.exec();
}

void mensagem(Icone icone, const QString& texto, const QString& titulo)
{
    QMessageBox caixa(iconeQt(icone), titulo.isEmpty() ? NomePrograma : titulo, texto, QMessageBox::Ok);
    PoeIcone(&caixa);
    executa(caixa);
}

void defineRespondedor(Respondedor r) { respondedor() = std::move(r); }

} // namespace Dialogo
