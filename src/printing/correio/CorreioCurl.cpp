#include "printing/correio/CorreioCurl.h"

#include <curl/curl.h>

#include <atomic>
#include <memory>

namespace {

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

// What one sending holds, freed however it ends.
struct Envio {
    CURL* curl = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* cabecalhos = nullptr;
    curl_slist* destinatarios = nullptr;
    const std::function<void()>* aoEnviar = nullptr;
    std::atomic<bool> aEnviar = false;

    ~Envio()
    {
        curl_mime_free(mime);
        curl_slist_free_all(cabecalhos);
        curl_slist_free_all(destinatarios);
        if (curl)
            curl_easy_cleanup(curl);
    }
};

// The first command of the sending proper: everything before it was
// connecting and logging on.
int observa(CURL*, curl_infotype tipo, char* dados, size_t tamanho, void* eu)
{
    auto* envio = static_cast<Envio*>(eu);
    if (tipo == CURLINFO_HEADER_OUT && !envio->aEnviar
        && QByteArray::fromRawData(dados, qsizetype(tamanho)).startsWith("MAIL FROM:")) {
        envio->aEnviar = true;
        if (envio->aoEnviar && *envio->aoEnviar)
            (*envio->aoEnviar)();
    }
    return 0;
}

bool junta(curl_slist*& lista, const QByteArray& linha)
{
    curl_slist* nova = curl_slist_append(lista, linha.constData());
    if (nova)
        lista = nova;
    return nova != nullptr;
}

// The message's body: the text part (when there is one), then each file.
// A file that can no longer be read gives the library's own failure in
// `ficheiro`.
bool codifica(Envio& e, const PedidoCorreio& p, CURLcode& ficheiro)
{
    e.mime = curl_mime_init(e.curl);
    if (!e.mime)
        return false;
    bool ok = true;
    auto verifica = [&ok](CURLcode c) { ok = ok && c == CURLE_OK; };
    if (p.comTexto) {
        curl_mimepart* parte = curl_mime_addpart(e.mime);
        if (!parte)
            return false;
        verifica(curl_mime_data(parte, p.texto.constData(), size_t(p.texto.size())));
        verifica(curl_mime_type(parte, "text/plain; charset=UTF-8"));
        verifica(curl_mime_encoder(parte, "quoted-printable"));
    }
    for (const PedidoCorreio::Anexo& a : p.anexos) {
        curl_mimepart* parte = ok ? curl_mime_addpart(e.mime) : nullptr;
        if (!parte)
            return false;
        ficheiro = curl_mime_filedata(parte, a.ficheiro.constData());
        if (ficheiro != CURLE_OK)
            return false;
        verifica(curl_mime_filename(parte, a.nome.constData()));
        verifica(curl_mime_type(parte, a.tipo.constData()));
        verifica(curl_mime_encoder(parte, "base64"));
    }
    for (const QByteArray& linha : p.cabecalhos)
        ok = ok && junta(e.cabecalhos, linha);
    for (const QByteArray& d : p.destinatarios)
        ok = ok && junta(e.destinatarios, d);
    verifica(curl_easy_setopt(e.curl, CURLOPT_HTTPHEADER, e.cabecalhos));
    verifica(curl_easy_setopt(e.curl, CURLOPT_MIMEPOST, e.mime));
    return ok;
}

} // namespace

CorreioCurl::CorreioCurl()
{
    // Before any thread of ours calls the library.
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

RespostaCorreio CorreioCurl::envia(const PedidoCorreio& p, const std::function<void()>& aoEnviar)
{
    RespostaCorreio r;
    Envio e;
    e.curl = curl_easy_init();
    CURLcode ficheiro = CURLE_OK;
    if (!e.curl || !codifica(e, p, ficheiro)) {
        r.falha = ficheiro == CURLE_OK ? RespostaCorreio::Falha::Codificacao : RespostaCorreio::Falha::Outra;
        r.codigo = int(ficheiro);
        r.texto = QString::fromUtf8(curl_easy_strerror(ficheiro));
        return r;
    }
    CURL* c = e.curl;
    curl_easy_setopt(c, CURLOPT_URL, p.url.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, p.remetente.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, e.destinatarios);
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    if (!p.utilizador.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, p.utilizador.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, p.senha.constData());
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, p.esperaLigacao);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, p.esperaParado);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    e.aoEnviar = &aoEnviar;
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, observa);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &e);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);

    const CURLcode rc = curl_easy_perform(c);
    r.aEnviar = e.aEnviar;
    if (rc == CURLE_OK)
        return r;
    r.falha = falhaDeRede(rc) ? RespostaCorreio::Falha::Rede : RespostaCorreio::Falha::Outra;
    r.codigo = int(rc);
    r.texto = QString::fromUtf8(curl_easy_strerror(rc));
    return r;
}
