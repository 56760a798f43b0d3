/*
 * Edits a date in the regional format and keeps the accepted value twice: conteudoAMD_ with the
 * year first, conteudo_ as shown. Typed text, values set by code and day steps all pass through
 * ValidaData, which reads them with EDivDatas::leData and rewrites the field; pasted text is
 * checked by the same reader in colado. The order of day, month and year in ordem_ follows the
 * regional settings, so it is read again before a date is rebuilt from it.
 */
#include "controls/Edatas.h"

#include "controls/Colagem.h"
#include "controls/EDiv.h"
#include "controls/PropriedadesControlo.h"
#include "controls/Dialogo.h"
#include "core/Brancos.h"
#include "core/EDivDatas.h"
#include "core/MainMod.h"

#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

Edatas::Edatas(QWidget* parent)
    : CampoEntrada(QStringLiteral("txtData"), ComSobeDesce::Sim, parent), txtData(linha()), UpDown1(sobeDesce())
{
    LeOrdemData();
    Colagem::de(txtData)->defineRegra([this](const Colagem::Texto& t) { return colado(t); });
}

Colagem::Resposta Edatas::colado(const Colagem::Texto& t)
{
    if (t.nada())
        return Colagem::Resposta::mostra(t.com({}), t.inicio);
    // Digits as typed; the signs a clerk writes between day, month and year
    // ("15/03/2024", "15.03.2024", "15 03 2024") become the regional
    // separator, as the typed separator is. Anything else is no date.
    const QString recusa = QStringLiteral("O texto colado não é uma data: ") + Colagem::citado(t.colado);
    QString parte;
    for (QChar c : aparaBrancosCopiados(t.colado)) {
        if (c >= u'0' && c <= u'9')
            parte += c;
        else if (c == u'/' || c == u'-' || c == u'.' || ehBrancoCopiado(c) || SepData.contains(c))
            parte += SepData;
        else
            return Colagem::Resposta::recusa(recusa);
    }
    // The field with it must name a date as leaving reads it, and all of it:
    // the reading stops at eight digits, or at a third separator.
    const QString texto = t.com(parte);
    const bool separado = !SepData.isEmpty() && texto.contains(SepData);
    // Nine digits without a separator, or three separators, are refused here, though the reader
    // alone would ignore the excess.
    const bool sobra = separado ? texto.count(SepData) > 2 : texto.size() > 8;
    const EDivDatas::LeituraData leitura =
        EDivDatas::leData(texto, FormatoDataCurta, SepData, QDate::currentDate());
    if (sobra || texto.size() > 10 || leitura.recusa != EDivDatas::LeituraData::Nenhuma)
        return Colagem::Resposta::recusa(recusa);
    return Colagem::Resposta::mostra(texto, t.inicio + parte.size());
}

void Edatas::LeOrdemData()
{
    ordem_ = EDivDatas::ordemData(FormatoDataCurta, SepData);
    // The reader takes a format it cannot use in the Portuguese order.
    if (ordem_.size() != 3 || !ordem_.contains(u'D') || !ordem_.contains(u'M') || !ordem_.contains(u'Y'))
        ordem_ = QStringLiteral("DMY");
}

QString Edatas::regional(const QString& dataAMD) const
{
    // Cuts at fixed positions, so the date must look like "2024-03-15"; with order DMY and
    // separator "/" it becomes "15/03/2024".
    const QString ano = dataAMD.left(4);
    const QString mes = dataAMD.mid(5, 2);
    const QString dia = dataAMD.mid(8, 2);
    QStringList partes;
    for (QChar letra : ordem_)
        partes << (letra == u'D' ? dia : letra == u'M' ? mes : ano);
    return partes.join(SepData);
}

void Edatas::LimpaData() { txtData->clear(); }

bool Edatas::ValidaData(const QString& texto)
{
    // A blank text is a valid answer: it empties both stored forms and shows no message.
    if (texto.trimmed().isEmpty()) {
        txtData->clear();
        conteudo_.clear();
        conteudoAMD_.clear();
        return true;
    }
    LeOrdemData();
    const EDivDatas::LeituraData leitura =
        EDivDatas::leData(texto, FormatoDataCurta, SepData, QDate::currentDate());
    if (leitura.recusa != EDivDatas::LeituraData::Nenhuma) {
        if (mensagemRecusa_.isEmpty())
            Dialogo::mensagem(Dialogo::Icone::Critico, EDivDatas::mensagemRecusa(leitura, FormatoDataCurta));
        else
            Dialogo::mensagem(Dialogo::Icone::Nenhum, mensagemRecusa_);
        LimpaData();
        devolveFoco();
        return false;
    }
    conteudoAMD_ = leitura.data;
    conteudo_ = regional(leitura.data);
    txtData->setText(conteudo_);
    return true;
}

void Edatas::devolveFoco()
{
    // After the focus change under way has finished.
    QTimer::singleShot(0, txtData, [this] {
        // Chosen when the timer fires, not when it is set. With txtData as context, the call is
        // dropped if the field is destroyed first.
        QWidget* alvo = focoRecusa_ ? focoRecusa_.data() : txtData;
        if (alvo->isVisible())
            alvo->setFocus(Qt::OtherFocusReason);
    });
}

void Edatas::setConteudo(const QString& texto) { ValidaData(texto); }

void Edatas::setConteudoAMD(const QString& amd)
{
    if (amd.trimmed().isEmpty()) {
        ValidaData({});
        return;
    }
    // Stored dates are joined by "-" whatever the regional separator is.
    QString d = amd;
    d.remove(u'-');
    if (!SepData.isEmpty())
        d.remove(SepData);
    // Without separators the parts sit at fixed places, and a part padded with a blank gets a
    // zero: "2024- 3- 5" becomes "2024 3 5", then "05032024" in order DMY.
    const QString ano = d.left(4);
    const QString mes = d.mid(4, 2).trimmed().rightJustified(2, u'0');
    const QString dia = d.mid(6, 2).trimmed().rightJustified(2, u'0');
    LeOrdemData();
    QString junto;
    for (QChar letra : ordem_)
        junto += letra == u'D' ? dia : letra == u'M' ? mes : ano;
    txtData->setText(junto);
    ValidaData(junto);
}

void Edatas::Passo(int dias)
{
    if (Locked())
        return;
    // Two bare separators let the reader work out a starting date, with the current date passed to
    // it. If none results, the field is emptied below.
    if (txtData->text().trimmed().isEmpty())
        ValidaData(SepData + SepData);
    const QString nova = conteudoAMD_.isEmpty() ? QString() : Diversos.DataAdd(QStringLiteral("d"), dias, conteudoAMD_);
    ValidaData(nova.isEmpty() ? QString() : regional(nova));
    if (dias > 0)
        emit UpClick();
    else
        emit DownClick();
}

CampoEntrada::Decisao Edatas::filtraCaracter(int16_t& k)
{
    if (k == 8)
        return Decisao::Deixa;
    const int16_t original = k;
    const QChar sep = SepData.isEmpty() ? QChar() : SepData.at(0);
    // Where the program's separator differs from the system's, the space bar types the separator.
    if (k == ' ' && SepDataWindows != SepData && !sep.isNull())
        k = int16_t(sep.unicode());
    if (!sep.isNull() && k == int16_t(sep.unicode())) {
        // A date holds two separators at most, but a selection may contain one that this key is
        // about to replace.
        if (!txtData->hasSelectedText() && txtData->text().count(sep) >= 2)
            return Decisao::Come;
        if (k == original)
            return Decisao::Deixa;
        // The key event still carries the space, so the separator is inserted here and the key is
        // consumed.
        txtData->insert(QString(sep));
        return Decisao::Come;
    }
    const bool digito = k >= '0' && k <= '9';
    if (!digito && k != 13 && k != 27)
        k = 0;
    if (!txtData->hasSelectedText() && txtData->text().size() > 10)
        k = 0;
    // Enter and Esc may move the focus away, so the date is read first.
    if (k == 13 || k == 27)
        ValidaData(txtData->text());
    return Decisao::Anfitriao;
}

void Edatas::passoSeta(int delta)
{
    Passo(delta);
    txtData->selectAll();
}

void Edatas::teclaLargada(QKeyEvent* tecla)
{
    // ValidaData rewrites the text on the key press, which drops the selection; it is made again
    // on release.
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
        txtData->selectAll();
}

void Edatas::validaSaida()
{
    ValidaData(txtData->text());
    // Emitted after the validation, and also when the date was refused.
    emit LostFocus();
}

void Edatas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    LeOrdemData();
}

void Edatas::lePropriedades(const QVariantMap& propriedades)
{
    const QVariant conteudo = PropriedadesControlo::procura(propriedades, QStringLiteral("Conteudo"));
    // An absent property leaves the content alone, whereas an empty one clears it.
    if (conteudo.isValid())
        setConteudo(conteudo.toString());
    setEnabled(PropriedadesControlo::procura(propriedades, QStringLiteral("Enabled"), true).toBool());
}

QVariantMap Edatas::gravaPropriedades() const
{
    QVariantMap r;
    if (!conteudo_.isEmpty())
        r.insert(QStringLiteral("Conteudo"), conteudo_);
    gravaActivo(r, false);
    return r;
}
