/*
 * Takes a received mail message apart for the tests: cabecalho finds one header and decodes its
 * value, and partes cuts a multipart body at its boundary.
 */
#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <vector>

// Reading the messages a test's mail server received.

// A header value of a message, unfolded, its encoded words decoded.
inline QString cabecalho(const QByteArray& mensagem, const QByteArray& nome)
{
    QByteArray cabecalhos = mensagem.left(mensagem.indexOf("\r\n\r\n"));
    // Folded lines are joined before the split; otherwise a long value would lose all but its
    // first line.
    cabecalhos.replace("\r\n ", " ").replace("\r\n\t", " ");
    for (const QByteArray& linha : cabecalhos.split('\n')) {
        const QByteArray l = linha.trimmed();
        if (!l.toLower().startsWith(nome.toLower() + ':'))
            continue;
        const QString valor = QString::fromUtf8(l.mid(nome.size() + 1).trimmed());
        // The blanks after an encoded word belong to the match, so neighbouring words join without
        // a gap, while plain text around them is copied unchanged.
        static const QRegularExpression palavra(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?=\\s*"),
                                                QRegularExpression::CaseInsensitiveOption);
        QString r;
        qsizetype de = 0;
        for (auto it = palavra.globalMatch(valor); it.hasNext();) {
            const auto m = it.next();
            r += valor.mid(de, m.capturedStart() - de);
            r += QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
            de = m.capturedEnd();
        }
        return r + valor.mid(de);
    }
    return {};
}

struct Parte {
    QByteArray cabecalhos;
    QByteArray corpo;
};

// The parts of a multipart message.
inline std::vector<Parte> partes(const QByteArray& mensagem)
{
    static const QRegularExpression re(QStringLiteral("boundary=\"?([^\";\\r\\n]+)"));
    const auto m = re.match(QString::fromLatin1(mensagem));
    std::vector<Parte> r;
    if (!m.hasMatch())
        return r;
    const QByteArray limite = "--" + m.captured(1).toLatin1();
    QByteArray resto = mensagem.mid(mensagem.indexOf(limite) + limite.size());
    // Each turn starts just after a delimiter, and two hyphens there mark the closing one. If no
    // further delimiter follows, the parts found so far are returned.
    while (!resto.startsWith("--")) {
        const qsizetype fim = resto.indexOf(limite);
        if (fim < 0)
            break;
        const QByteArray parte = resto.left(fim);
        const qsizetype corpo = parte.indexOf("\r\n\r\n");
        // The body keeps the line break that precedes the next delimiter.
        r.push_back({parte.left(corpo), parte.mid(corpo + 4)});
        resto = resto.mid(fim + limite.size());
    }
    return r;
}
