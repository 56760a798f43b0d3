/*
 * Reads the bytes of a vCard file into a list of contacts, each with a name, an e-mail text and a
 * group mark. The bytes are cut into physical lines, joined into logical ones, split into name,
 * parameters and value, decoded to text and gathered into cards. Only when all the cards are known
 * are they turned into contacts, because a group refers to its members by UID and they may come
 * later in the file. Malformed lines are skipped without an error; only opening or reading the
 * file raises one.
 */
#include "printing/LeituraVCard.h"

#include "core/ErroFicheiro.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringDecoder>

namespace {

// An address and whether its types let it pass as an Internet one, as enderecoInternet decides.
struct Endereco {
    QString valor;
    bool internet = false;
};

// One card as read. The name in n keeps its escapes, since its parts must be cut before they are
// undone; uid is already in the form semUuid gives, ready for comparison.
struct Cartao {
    QString fn;
    QString n;
    QString uid;
    QList<Endereco> enderecos;
    QStringList membros;
    bool grupo = false;
};

struct Propriedade {
    QByteArray nome;              // in capitals, without its group
    QList<QByteArray> parametros; // as written, "TYPE=HOME" or a bare "HOME"
    QByteArray valor;
};

// Address types that say where or how much an address is used, not what
// kind of address it is.
const QSet<QByteArray> TiposDeUso = {"pref", "home", "work", "other"};

QList<QByteArray> linhasFisicas(const QByteArray& dados)
{
    QByteArray t = dados;
    // A UTF-8 byte order mark would otherwise stick to the first BEGIN and the first card would
    // not be recognised.
    if (t.startsWith("\xEF\xBB\xBF"))
        t.remove(0, 3);
    // CRLF goes first: replacing a lone CR before it would turn each CRLF into two line ends, and
    // a continuation would then be joined to the empty line between.
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t.split('\n');
}

bool quotedPrintable(const QByteArray& linha)
{
    const qsizetype doisPontos = linha.indexOf(':');
    // Only the part before the colon is searched, so a base64 value that ends in "=" as padding
    // does not swallow the next line.
    return doisPontos > 0 && linha.left(doisPontos).toUpper().contains("QUOTED-PRINTABLE");
}

// A line that begins with a blank or a tab continues the one before; a
// quoted-printable value ending in "=" goes on in the next line.
QList<QByteArray> linhasLogicas(const QByteArray& dados)
{
    QList<QByteArray> r;
    for (const QByteArray& l : linhasFisicas(dados)) {
        if (!r.isEmpty() && (l.startsWith(' ') || l.startsWith('\t'))) {
            // Just the one folding character goes; further blanks belong to the value. "FN:An"
            // followed by " a" gives "FN:Ana".
            r.last() += l.mid(1);
        } else if (!r.isEmpty() && r.last().endsWith('=') && quotedPrintable(r.last())) {
            r.last().chop(1);
            r.last() += l;
        } else {
            r << l;
        }
    }
    return r;
}

// "item1.EMAIL;TYPE=HOME:x" gives the name EMAIL, the parameter "TYPE=HOME" and the value "x". A
// colon within quotes does not end the parameters. A line without a separating colon gives an
// empty name, which cartoes() skips.
Propriedade divide(const QByteArray& linha)
{
    Propriedade p;
    bool aspas = false;
    qsizetype doisPontos = -1;
    for (qsizetype i = 0; i < linha.size() && doisPontos < 0; ++i) {
        if (linha.at(i) == '"')
            aspas = !aspas;
        else if (linha.at(i) == ':' && !aspas)
            doisPontos = i;
    }
    if (doisPontos < 0)
        return p;
    QList<QByteArray> partes = linha.left(doisPontos).split(';');
    QByteArray nome = partes.takeFirst().trimmed().toUpper();
    // Without a dot lastIndexOf gives -1, so the name is kept from position 0.
    nome = nome.mid(nome.lastIndexOf('.') + 1);
    p.nome = nome;
    for (const QByteArray& par : partes)
        p.parametros << par.trimmed();
    p.valor = linha.mid(doisPontos + 1);
    return p;
}

// Values of the parameter `chave` ("TYPE"); bare parameters count as types.
QList<QByteArray> valoresParametro(const Propriedade& p, const QByteArray& chave)
{
    QList<QByteArray> r;
    for (const QByteArray& par : p.parametros) {
        const qsizetype igual = par.indexOf('=');
        if (igual < 0) {
            if (chave == "TYPE")
                r << par.toLower();
            continue;
        }
        if (par.left(igual).trimmed().toUpper() != chave)
            continue;
        QByteArray v = par.mid(igual + 1).trimmed();
        // The quotes go before the cut at commas, so a quoted "home,pref" also yields two values.
        if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
            v = v.mid(1, v.size() - 2);
        for (const QByteArray& x : v.split(','))
            r << x.trimmed().toLower();
    }
    return r;
}

// Works on bytes because one character may take several: "=C3=A3" becomes two bytes that only the
// later UTF-8 decoding turns into "ã". An "=" not followed by two hexadecimal digits stays as it
// is.
QByteArray decodificaQP(const QByteArray& v)
{
    QByteArray r;
    r.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v.at(i) == '=' && i + 2 < v.size()) {
            bool ok = false;
            const int b = v.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                r += char(b);
                // Skips the two digits; the loop itself steps over the "=".
                i += 2;
                continue;
            }
        }
        r += v.at(i);
    }
    return r;
}

QString texto(const Propriedade& p)
{
    QByteArray bytes = p.valor;
    const QList<QByteArray> codificacao = valoresParametro(p, "ENCODING");
    // A bare QUOTED-PRINTABLE, without "ENCODING=", is found among the types.
    if (codificacao.contains("quoted-printable") || valoresParametro(p, "TYPE").contains("quoted-printable"))
        bytes = decodificaQP(bytes);
    const QList<QByteArray> conjunto = valoresParametro(p, "CHARSET");
    if (!conjunto.isEmpty()) {
        // A character set that QStringDecoder does not know falls through to UTF-8.
        QStringDecoder d(conjunto.first().constData());
        if (d.isValid())
            return d.decode(bytes);
    }
    return QString::fromUtf8(bytes);
}

// A text value with its escapes ("\,", "\;", "\\", "\n") undone.
QString semEscapes(const QString& v)
{
    QString r;
    r.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v.at(i) == u'\\' && i + 1 < v.size()) {
            const QChar c = v.at(++i);
            // An escaped line break becomes a blank, which keeps the text on one line.
            r += (c == u'n' || c == u'N') ? QChar(u' ') : c;
        } else {
            r += v.at(i);
        }
    }
    return r;
}

// The parts of a structured value, cut at the ";" that are not escaped.
QStringList componentes(const QString& v)
{
    QStringList r{QString()};
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v.at(i) == u'\\' && i + 1 < v.size()) {
            // The escape is copied whole for semEscapes to undo later: "a\;b;c" gives "a\;b" and
            // "c".
            r.last() += v.mid(i, 2);
            ++i;
        } else if (v.at(i) == u';') {
            r << QString();
        } else {
            r.last() += v.at(i);
        }
    }
    return r;
}

// "Given Additional Family" from N (family; given; additional; ...).
QString nomeDeN(const QString& n)
{
    const QStringList c = componentes(n);
    QStringList partes;
    // "Silva;Ana;Maria" gives "Ana Maria Silva". value() answers an empty text for a part that is
    // not there, and parts after the third are not used.
    for (int i : {1, 2, 0}) {
        const QString p = semEscapes(c.value(i)).simplified();
        if (!p.isEmpty())
            partes << p;
    }
    return partes.join(u' ');
}

// An explicit "internet" settles it. Otherwise one type that is neither a use nor the encoding
// rules the address out: "home" or no type passes, "x400" does not.
bool enderecoInternet(const Propriedade& p)
{
    const QList<QByteArray> tipos = valoresParametro(p, "TYPE");
    if (tipos.contains("internet"))
        return true;
    for (const QByteArray& t : tipos)
        if (!t.isEmpty() && !TiposDeUso.contains(t) && t != "quoted-printable")
            return false;
    return true;
}

// Brings UID and MEMBER values to one form, so that "urn:uuid:AB-1" and "ab-1" match; 9 is the
// length of the prefix.
QString semUuid(QString v)
{
    v = v.trimmed();
    if (v.startsWith(QStringLiteral("urn:uuid:"), Qt::CaseInsensitive))
        v = v.mid(9);
    return v.toLower();
}

// nivel counts the cards open at the current line. A card inside another raises it to 2, its
// properties are passed over, and its END brings the outer card back to 1. A card is stored at its
// own END, so one that is never closed is not returned, and an END with no card open is ignored.
std::vector<Cartao> cartoes(const QByteArray& dados)
{
    std::vector<Cartao> r;
    int nivel = 0;
    Cartao c;
    for (const QByteArray& linha : linhasLogicas(dados)) {
        const Propriedade p = divide(linha);
        if (p.nome.isEmpty())
            continue;
        const QString valor = texto(p);
        if (p.nome == "BEGIN" && valor.trimmed().compare(QStringLiteral("VCARD"), Qt::CaseInsensitive) == 0) {
            // Only an outermost BEGIN starts afresh; a nested one must not wipe what the outer
            // card has gathered.
            if (nivel++ == 0)
                c = Cartao();
            continue;
        }
        if (p.nome == "END" && valor.trimmed().compare(QStringLiteral("VCARD"), Qt::CaseInsensitive) == 0) {
            if (nivel > 0 && --nivel == 0)
                r.push_back(c);
            continue;
        }
        if (nivel != 1) // outside a card, or inside a card held by one
            continue;
        if (p.nome == "FN") {
            c.fn = semEscapes(valor).trimmed();
        } else if (p.nome == "N") {
            c.n = valor;
        } else if (p.nome == "UID") {
            c.uid = semUuid(valor);
        } else if (p.nome == "EMAIL") {
            const QString e = semEscapes(valor).trimmed();
            if (!e.isEmpty())
                c.enderecos.push_back({e, enderecoInternet(p)});
        } else if (p.nome == "KIND" || p.nome == "X-ADDRESSBOOKSERVER-KIND") {
            c.grupo = valor.trimmed().compare(QStringLiteral("group"), Qt::CaseInsensitive) == 0;
        } else if (p.nome == "MEMBER" || p.nome == "X-ADDRESSBOOKSERVER-MEMBER") {
            c.membros << valor.trimmed();
        }
    }
    return r;
}

QString primeiroInternet(const Cartao& c)
{
    for (const Endereco& e : c.enderecos)
        if (e.internet)
            return e.valor;
    return {};
}

} // namespace

namespace LeituraVCard {

// what() carries the message as UTF-8, while descricao keeps it as a QString for display.
Erro::Erro(int n, const QString& d)
    : std::runtime_error(d.toStdString())
    , numero(n)
    , descricao(d)
{
}

// Gives one contact for each card, in the order of the file, even when no name or address was
// found. A group's e-mail is its members' addresses joined with ", "; members that are unknown,
// have no address or are groups themselves are left out.
std::vector<ContactoVCard> le(const QByteArray& dados)
{
    const std::vector<Cartao> todos = cartoes(dados);
    QHash<QString, const Cartao*> porUid;
    for (const Cartao& c : todos)
        if (!c.uid.isEmpty() && !porUid.contains(c.uid))
            porUid.insert(c.uid, &c);

    std::vector<ContactoVCard> r;
    r.reserve(todos.size());
    for (const Cartao& c : todos) {
        ContactoVCard contacto;
        contacto.nome = c.fn.isEmpty() ? nomeDeN(c.n) : c.fn;
        contacto.grupo = c.grupo;
        if (!c.grupo) {
            contacto.email = primeiroInternet(c);
        } else {
            QStringList enderecos;
            for (const QString& m : c.membros) {
                QString e;
                if (m.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) {
                    // 7 is the length of "mailto:"; such a member carries its address itself and
                    // needs no card.
                    e = m.mid(7).trimmed();
                } else if (const Cartao* membro = porUid.value(semUuid(m)); membro && !membro->grupo) {
                    // A member's one address, whatever its type.
                    e = primeiroInternet(*membro);
                    if (e.isEmpty() && !membro->enderecos.isEmpty())
                        e = membro->enderecos.first().valor;
                }
                if (!e.isEmpty())
                    enderecos << e;
            }
            contacto.email = enderecos.join(QStringLiteral(", "));
        }
        r.push_back(contacto);
    }
    return r;
}

std::vector<ContactoVCard> leFicheiro(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(int(f.error()), textoErroFicheiro(f.error(), caminho, false));
    const QByteArray dados = f.readAll();
    // readAll has no failure result of its own, so a read that broke off shows only in error();
    // without this test a truncated file would pass as a shorter list.
    if (f.error() != QFileDevice::NoError)
        throw Erro(int(f.error()), textoErroFicheiro(f.error(), caminho, false));
    return le(dados);
}

} // namespace LeituraVCard
