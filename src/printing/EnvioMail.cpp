/*
 * Sends one e-mail in steps that share the object's state and run in the order inicia, anexa for
 * each file, codifica, envia. anexa gathers paths, and codifica turns them and the message into a
 * PedidoCorreio and finds the plug-in that will carry it. envia completes that request with
 * server, recipients and login, and turns the plug-in's answer into a text for the user. A file
 * attached after codifica is not in the request until codifica runs again.
 */
#include "printing/EnvioMail.h"

#include "core/ErroBD.h"
#include "core/Modulo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>

#include <cstdlib>

namespace {

const QString FalhaLigacao = QStringLiteral("Não foi possível conectar ao servidor!");
const QString FalhaEnvio = QStringLiteral("Não foi possível enviar a mensagem!");
const QString FalhaCodificacao = QStringLiteral("Erro ao codificar a mensagem!");

// A header value on one line: line breaks in it would start headers or
// commands of their own.
QString umaLinha(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    return r;
}

// The date header in the form mail expects, in English whatever the locale.
QByteArray dataCabecalho()
{
    const QDateTime agora = QDateTime::currentDateTime();
    // The sign is printed apart from the digits, as division and remainder of a negative offset
    // would both be negative: -12600 seconds is -210 minutes and prints "-0330".
    const int minutos = agora.offsetFromUtc() / 60;
    return (QLocale::c().toString(agora, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) +
            (minutos < 0 ? u'-' : u'+') + QStringLiteral("%1%2")
                                                .arg(std::abs(minutos) / 60, 2, 10, QLatin1Char('0'))
                                                .arg(std::abs(minutos) % 60, 2, 10, QLatin1Char('0')))
        .toLatin1();
}

} // namespace

EnvioMail::EnvioMail(Mensagem m) : m_(std::move(m)) {}

QStringList EnvioMail::ficheirosAnexos(const QString& pasta, const QString& padrao)
{
    QList<QRegularExpression> padroes;
    for (const QString& p : padrao.split(u';')) {
        const QString limpo = p.trimmed();
        if (limpo.isEmpty())
            continue;
        // "*.pdf" becomes ".*\.pdf", with everything but the two wildcards escaped. Anchored, it
        // refuses "a.pdf.bak".
        QString re;
        for (const QChar c : limpo)
            re += c == u'*' ? QStringLiteral(".*") : c == u'?' ? QStringLiteral(".") : QRegularExpression::escape(c);
        padroes << QRegularExpression(QRegularExpression::anchoredPattern(re),
                                      QRegularExpression::CaseInsensitiveOption);
    }
    QStringList nomes;
    if (padroes.isEmpty())
        return nomes;
    for (const QString& nome : QDir(pasta).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        for (const QRegularExpression& re : padroes)
            if (re.match(nome).hasMatch()) {
                nomes << nome;
                // A file that matches two patterns is listed once.
                break;
            }
    return nomes;
}

QStringList EnvioMail::enderecos(const QString& lista)
{
    static const QRegularExpression separador(QStringLiteral("[,;]"));
    QStringList r;
    for (const QString& parte : lista.split(separador)) {
        QString e = parte.trimmed();
        // In "Loja <a@b>" the marks stand at 5 and 9, so the three characters from 6 are kept:
        // "a@b". Without a pair in that order the whole piece is the address.
        const qsizetype abre = e.lastIndexOf(u'<');
        const qsizetype fecha = e.lastIndexOf(u'>');
        if (abre >= 0 && fecha > abre)
            e = e.mid(abre + 1, fecha - abre - 1).trimmed();
        if (!e.isEmpty())
            r << umaLinha(e);
    }
    return r;
}

QByteArray EnvioMail::cabecalho(const QString& valor)
{
    bool simples = true;
    // Control characters count as not plain too, so a line break in a subject or file name ends up
    // inside base64 and cannot start a new header.
    for (const QChar c : valor)
        simples = simples && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (simples)
        return valor.toLatin1();
    // Encoded words of whole characters, at most 45 bytes each, one blank
    // apart (readers join adjacent encoded words without it).
    QByteArray r;
    QByteArray palavra;
    // 45 bytes make 60 base64 characters, 72 with the 12 of the markers, within the 75 that an
    // encoded word may have.
    auto fecha = [&] {
        if (palavra.isEmpty())
            return;
        if (!r.isEmpty())
            r += ' ';
        r += "=?UTF-8?B?" + palavra.toBase64() + "?=";
        palavra.clear();
    };
    for (qsizetype i = 0; i < valor.size();) {
        // A surrogate pair is converted as one character; its halves alone have no UTF-8 form.
        const qsizetype n = valor.at(i).isHighSurrogate() && i + 1 < valor.size() ? 2 : 1;
        const QByteArray letra = valor.mid(i, n).toUtf8();
        // Closed before the character that would pass the limit: 22 letters of two bytes fill 44,
        // and the 23rd starts a new word.
        if (palavra.size() + letra.size() > 45)
            fecha();
        palavra += letra;
        i += n;
    }
    fecha();
    return r;
}

QString EnvioMail::inicia()
{
    if (m_.de.trimmed().isEmpty())
        return QStringLiteral("Tem que introduzir um email origem!.");
    return {};
}

QString EnvioMail::anexa(const QString& caminho)
{
    const QFileInfo info(caminho);
    if (!info.exists())
        return {};
    // Opened just to learn now whether it can be read; no content is taken here.
    QFile f(caminho);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly))
        return QStringLiteral("Não foi possível anexar o ficheiro ") + caminho;
    // Absolute, so that a later change of working directory does not matter.
    anexos_ << info.absoluteFilePath();
    return {};
}

QString EnvioMail::codifica()
{
    try {
        modulo_ = Modulo::carrega<ModuloCorreio>(QStringLiteral("publ_correio"));
    } catch (const ErroBD& e) {
        qWarning("%s", qPrintable(e.detalhe()));
        return QStringLiteral("Não foi possível carregar o envio de correio do programa.");
    }
    PedidoCorreio p;
    // A message with neither text nor attachment still has one part.
    p.comTexto = !m_.texto.trimmed().isEmpty() || anexos_.isEmpty();
    if (p.comTexto) {
        QString texto = m_.texto;
        // First to "\n", then to "\r\n": in one step, breaks that already had both characters
        // would get a second "\r".
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
        p.texto = texto.toUtf8();
    }
    // The type is judged by the file's extension. The request gets the path, not the content.
    const QMimeDatabase tipos;
    for (const QString& caminho : anexos_)
        p.anexos.push_back({QFile::encodeName(caminho), cabecalho(QFileInfo(caminho).fileName()),
                            tipos.mimeTypeForFile(caminho, QMimeDatabase::MatchExtension).name().toLatin1()});

    p.cabecalhos << "Date: " + dataCabecalho();
    // Addresses cannot be encoded words; a name that is not ASCII goes as
    // UTF-8.
    p.cabecalhos << "From: " + umaLinha(m_.de.trimmed()).toUtf8();
    p.cabecalhos << "To: " + umaLinha(m_.para).toUtf8();
    if (!m_.copia.trimmed().isEmpty())
        p.cabecalhos << "Cc: " + umaLinha(m_.copia).toUtf8();
    if (!m_.assunto.trimmed().isEmpty())
        p.cabecalhos << "Subject: " + cabecalho(m_.assunto.trimmed());
    // Set at the very end, as a filled pedido_ tells envia that the message was built.
    pedido_ = std::move(p);
    return {};
}

EnvioMail::Resultado EnvioMail::envia(const std::function<void()>& aoEnviar)
{
    if (!pedido_ || !modulo_)
        return {false, FalhaCodificacao};
    PedidoCorreio& p = *pedido_;
    // "host:port" names a port; anything else is a host on port 25.
    static const QRegularExpression comPorta(QStringLiteral("^([^:]+):(\\d{1,5})$"));
    QString host = m_.servidor.trimmed();
    int porta = 25;
    // "mail:587" gives host "mail" and port 587.
    if (const auto m = comPorta.match(host); m.hasMatch() && m.captured(2).toInt() <= 65535) {
        host = m.captured(1);
        porta = m.captured(2).toInt();
    }
    // 465 takes TLS from the start; elsewhere STARTTLS when offered.
    p.url = (porta == 465 ? "smtps://" : "smtp://") + host.toUtf8() + ':' + QByteArray::number(porta);
    // Emptied first because the request is kept between calls: a second envia would otherwise add
    // the same recipients again.
    p.destinatarios.clear();
    for (const QString& e : enderecos(m_.para) + enderecos(m_.copia))
        p.destinatarios << '<' + e.toUtf8() + '>';
    if (p.destinatarios.isEmpty())
        return {false, FalhaEnvio};
    const QStringList remetente = enderecos(m_.de);
    p.remetente = '<' + (remetente.isEmpty() ? QByteArray() : remetente.first().toUtf8()) + '>';
    if (!m_.utilizador.trimmed().isEmpty()) {
        p.utilizador = m_.utilizador.toUtf8();
        p.senha = m_.senha.toUtf8();
    }
    p.esperaLigacao = EsperaLigacao;
    p.esperaParado = EsperaParado;

    const RespostaCorreio r = modulo_->envia(p, aoEnviar);
    switch (r.falha) {
    case RespostaCorreio::Falha::Nenhuma:
        return {true, {}};
    case RespostaCorreio::Falha::Codificacao:
        return {false, FalhaCodificacao};
    case RespostaCorreio::Falha::Rede:
        // aEnviar tells a break while the message was going out from a failure before that.
        return {false, r.aEnviar ? FalhaEnvio : FalhaLigacao};
    case RespostaCorreio::Falha::Outra:
        break;
    }
    return {false, QString::number(r.codigo) + u'\r' + r.texto};
}
