#include "printing/EnvioMail.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>

#include <curl/curl.h>

#include <cstdlib>
#include <mutex>

namespace {

const QString FalhaLigacao = QStringLiteral("Não foi possível conectar ao servidor!");
const QString FalhaEnvio = QStringLiteral("Não foi possível enviar a mensagem!");
const QString FalhaCodificacao = QStringLiteral("Erro ao codificar a mensagem!");

CURL* easy(void* p) { return static_cast<CURL*>(p); }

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

// The failures of the conversation with the server (a server text that
// names no host among them); any other is the program's own and is shown by
// its number.
bool falhaDeRede(CURLcode c)
{
    switch (c) {
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SEND_FAIL_REWIND:
    case CURLE_LOGIN_DENIED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_AGAIN:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_AUTH_ERROR:
    case CURLE_SSL_CLIENTCERT:
        return true;
    default:
        return false;
    }
}

// The date header in the form mail expects, in English whatever the locale.
QByteArray dataCabecalho()
{
    const QDateTime agora = QDateTime::currentDateTime();
    const int minutos = agora.offsetFromUtc() / 60;
    return (QLocale::c().toString(agora, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) +
            (minutos < 0 ? u'-' : u'+') + QStringLiteral("%1%2")
                                                .arg(std::abs(minutos) / 60, 2, 10, QLatin1Char('0'))
                                                .arg(std::abs(minutos) % 60, 2, 10, QLatin1Char('0')))
        .toLatin1();
}

} // namespace

EnvioMail::EnvioMail(Mensagem m)
    : m_(std::move(m))
{
    // Once, before any thread of ours calls libcurl.
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

EnvioMail::~EnvioMail()
{
    curl_mime_free(static_cast<curl_mime*>(mime_));
    curl_slist_free_all(static_cast<curl_slist*>(cabecalhos_));
    curl_slist_free_all(static_cast<curl_slist*>(destinatarios_));
    if (curl_)
        curl_easy_cleanup(easy(curl_));
}

QStringList EnvioMail::ficheirosAnexos(const QString& pasta, const QString& padrao)
{
    QList<QRegularExpression> padroes;
    for (const QString& p : padrao.split(u';')) {
        const QString limpo = p.trimmed();
        if (limpo.isEmpty())
            continue;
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
    for (const QChar c : valor)
        simples = simples && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (simples)
        return valor.toLatin1();
    // Encoded words of whole characters, at most 45 bytes each, one blank
    // apart (readers join adjacent encoded words without it).
    QByteArray r;
    QByteArray palavra;
    auto fecha = [&] {
        if (palavra.isEmpty())
            return;
        if (!r.isEmpty())
            r += ' ';
        r += "=?UTF-8?B?" + palavra.toBase64() + "?=";
        palavra.clear();
    };
    for (qsizetype i = 0; i < valor.size();) {
        const qsizetype n = valor.at(i).isHighSurrogate() && i + 1 < valor.size() ? 2 : 1;
        const QByteArray letra = valor.mid(i, n).toUtf8();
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
    QFile f(caminho);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly))
        return QStringLiteral("Não foi possível anexar o ficheiro ") + caminho;
    anexos_ << info.absoluteFilePath();
    return {};
}

QString EnvioMail::codifica()
{
    curl_ = curl_easy_init();
    if (!curl_)
        return FalhaCodificacao;
    auto* mime = curl_mime_init(easy(curl_));
    mime_ = mime;
    if (!mime)
        return FalhaCodificacao;
    bool ok = true;
    auto verifica = [&ok](CURLcode c) { ok = ok && c == CURLE_OK; };

    // A message with neither text nor attachment still has one part.
    if (!m_.texto.trimmed().isEmpty() || anexos_.isEmpty()) {
        QString texto = m_.texto;
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
        curl_mimepart* parte = curl_mime_addpart(mime);
        ok = parte != nullptr;
        if (ok) {
            verifica(curl_mime_data(parte, texto.toUtf8().constData(), CURL_ZERO_TERMINATED));
            verifica(curl_mime_type(parte, "text/plain; charset=UTF-8"));
            verifica(curl_mime_encoder(parte, "quoted-printable"));
        }
    }
    const QMimeDatabase tipos;
    for (const QString& caminho : anexos_) {
        curl_mimepart* parte = ok ? curl_mime_addpart(mime) : nullptr;
        if (!parte)
            return FalhaCodificacao;
        verifica(curl_mime_filedata(parte, QFile::encodeName(caminho).constData()));
        verifica(curl_mime_filename(parte, cabecalho(QFileInfo(caminho).fileName()).constData()));
        verifica(curl_mime_type(parte, tipos.mimeTypeForFile(caminho, QMimeDatabase::MatchExtension)
                                           .name()
                                           .toLatin1()
                                           .constData()));
        verifica(curl_mime_encoder(parte, "base64"));
    }

    curl_slist* cabecalhos = nullptr;
    auto junta = [&](const QByteArray& linha) {
        curl_slist* novo = curl_slist_append(cabecalhos, linha.constData());
        ok = ok && novo;
        if (novo)
            cabecalhos = novo;
    };
    junta("Date: " + dataCabecalho());
    // Addresses cannot be encoded words; a name that is not ASCII goes as
    // UTF-8.
    junta("From: " + umaLinha(m_.de.trimmed()).toUtf8());
    junta("To: " + umaLinha(m_.para).toUtf8());
    if (!m_.copia.trimmed().isEmpty())
        junta("Cc: " + umaLinha(m_.copia).toUtf8());
    if (!m_.assunto.trimmed().isEmpty())
        junta("Subject: " + cabecalho(m_.assunto.trimmed()));
    cabecalhos_ = cabecalhos;
    verifica(curl_easy_setopt(easy(curl_), CURLOPT_HTTPHEADER, cabecalhos));
    verifica(curl_easy_setopt(easy(curl_), CURLOPT_MIMEPOST, mime));
    return ok ? QString() : FalhaCodificacao;
}

int EnvioMail::observa(void*, int tipo, char* dados, std::size_t tamanho, void* eu)
{
    auto* envio = static_cast<EnvioMail*>(eu);
    // The first command of the sending proper: everything before it was
    // connecting and logging on.
    if (tipo == CURLINFO_HEADER_OUT && !envio->aEnviar_ &&
        QByteArray::fromRawData(dados, qsizetype(tamanho)).startsWith("MAIL FROM:")) {
        envio->aEnviar_ = true;
        if (envio->aoEnviar_)
            envio->aoEnviar_();
    }
    return 0;
}

EnvioMail::Resultado EnvioMail::envia(const std::function<void()>& aoEnviar)
{
    if (!curl_)
        return {false, FalhaCodificacao};
    CURL* c = easy(curl_);
    // "host:port" names a port; anything else is a host on port 25.
    static const QRegularExpression comPorta(QStringLiteral("^([^:]+):(\\d{1,5})$"));
    QString host = m_.servidor.trimmed();
    int porta = 25;
    if (const auto m = comPorta.match(host); m.hasMatch() && m.captured(2).toInt() <= 65535) {
        host = m.captured(1);
        porta = m.captured(2).toInt();
    }
    // 465 takes TLS from the start; elsewhere STARTTLS when offered.
    url_ = (porta == 465 ? "smtps://" : "smtp://") + host.toUtf8() + ':' + QByteArray::number(porta);

    curl_slist* rcpt = nullptr;
    for (const QString& e : enderecos(m_.para) + enderecos(m_.copia)) {
        curl_slist* novo = curl_slist_append(rcpt, ('<' + e.toUtf8() + '>').constData());
        if (!novo)
            return {false, FalhaCodificacao};
        rcpt = novo;
        destinatarios_ = rcpt;
    }
    if (!rcpt)
        return {false, FalhaEnvio};
    const QStringList remetente = enderecos(m_.de);
    remetente_ = '<' + (remetente.isEmpty() ? QByteArray() : remetente.first().toUtf8()) + '>';

    curl_easy_setopt(c, CURLOPT_URL, url_.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, remetente_.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    if (!m_.utilizador.trimmed().isEmpty()) {
        utilizador_ = m_.utilizador.toUtf8();
        senha_ = m_.senha.toUtf8();
        curl_easy_setopt(c, CURLOPT_USERNAME, utilizador_.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, senha_.constData());
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, EsperaLigacao);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, EsperaParado);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    aoEnviar_ = aoEnviar;
    aEnviar_ = false;
    curl_debug_callback observador = [](CURL* h, curl_infotype tipo, char* dados, size_t tamanho, void* eu) {
        return EnvioMail::observa(h, int(tipo), dados, tamanho, eu);
    };
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, observador);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);

    const CURLcode r = curl_easy_perform(c);
    aoEnviar_ = nullptr;
    if (r == CURLE_OK)
        return {true, {}};
    if (falhaDeRede(r))
        return {false, aEnviar_ ? FalhaEnvio : FalhaLigacao};
    return {false, QString::number(int(r)) + u'\r' + QString::fromUtf8(curl_easy_strerror(r))};
}
