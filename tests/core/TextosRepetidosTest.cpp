// The texts of a read's columns held once each: found again by the row's
// bytes, equal to the column's own text (Null as no text), shared by
// the rows that repeat it, on both engines.
#include "BaseTeste.h"

#include "core/InstrucaoDirecta.h"
#include "core/Sql.h"
#include "core/TextosRepetidos.h"
#include "core/Transacao.h"

#include <stdexcept>
#include <vector>

namespace {

class Textos : public BaseTeste {};

} // namespace

TEST_F(Textos, IguaisAoTextoDaColunaEPartilhados)
{
    QSqlDatabase& d = criaBaseAno();
    administra("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT, c TEXT)");
    // Texts that differ in one byte, in length, in case, beyond ASCII, the
    // empty text and Null; then many distinct ones, past several growths of
    // the table, each met again.
    const QVariantList proprios{QStringLiteral("CC1"), QStringLiteral("CC2"), QStringLiteral("CC1 "),
                                QStringLiteral("cc1"), QStringLiteral("Ação"), QString(""), QVariant(),
                                QStringLiteral("0211"), QStringLiteral("021")};
    QVariantList valores = proprios;
    for (int i = 0; i < 3000; ++i)
        valores << QStringLiteral("R%1").arg(i % 1500, 4, 10, QLatin1Char('0'));
    valores << proprios;
    {
        Transacao t(d);
        InstrucaoDirecta insere(d, QStringLiteral("INSERT INTO t (a, b, c) VALUES (?, ?, ?)"));
        for (qsizetype i = 0; i < valores.size(); ++i)
            insere.liga(int(i)).liga(valores[i]).liga(valores[i]).executa();
        t.commit();
    }

    TextosRepetidos textos;
    std::vector<QString> lidos;
    std::vector<QString> outraColuna;
    InstrucaoDirecta::percorre(d, QStringLiteral("SELECT b, c FROM t ORDER BY a"), {},
                               [&](const InstrucaoDirecta& q) {
                                   lidos.push_back(textos(q, 0));
                                   outraColuna.push_back(textos(q, 1));
                                   // Each is the column's text as the engine gives it
                                   // (Null as no text, the empty text as empty).
                                   ASSERT_EQ(lidos.back(), q.texto(0));
                                   ASSERT_EQ(lidos.back().isNull(), q.nulo(0));
                               });
    ASSERT_EQ(lidos.size(), std::size_t(valores.size()));
    for (std::size_t i = 0; i < lidos.size(); ++i)
        EXPECT_EQ(lidos[i], valores[qsizetype(i)].toString()) << i;
    // A text met again is the same block, in either column, first or last
    // rows alike; texts that differ are not.
    const std::size_t fim = lidos.size() - std::size_t(proprios.size());
    for (std::size_t i = 0; i < std::size_t(proprios.size()); ++i) {
        if (lidos[i].isEmpty())
            continue;
        EXPECT_EQ(lidos[i].constData(), lidos[fim + i].constData()) << i;
        EXPECT_EQ(lidos[i].constData(), outraColuna[i].constData()) << i;
    }
    EXPECT_EQ(lidos[proprios.size()].constData(), lidos[proprios.size() + 1500].constData());
    EXPECT_NE(lidos[0].constData(), lidos[2].constData());
    EXPECT_NE(lidos[0].constData(), lidos[3].constData());
}

// A value that could not be made leaves no key without its value: the keys
// read before and after it still find their own.
TEST_F(Textos, ValorQueFalhaNaoDesencontraAsChaves)
{
    QSqlDatabase& d = criaBaseAno();
    administra("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT)");
    const QStringList textos{"um", "dois", "falha", "tres", "um", "dois", "tres", "quatro"};
    {
        Transacao t(d);
        InstrucaoDirecta insere(d, QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)"));
        for (qsizetype i = 0; i < textos.size(); ++i)
            insere.liga(int(i)).liga(textos[i]).executa();
        t.commit();
    }
    ValoresPorBytes<qsizetype> tamanhos;
    QStringList vistos;
    InstrucaoDirecta::percorre(d, QStringLiteral("SELECT b FROM t ORDER BY a"), {}, [&](const InstrucaoDirecta& q) {
        const auto faz = [](const QString& s) {
            if (s == u"falha")
                throw std::runtime_error("falha");
            return s.size();
        };
        try {
            EXPECT_EQ(tamanhos(q, 0, faz), q.texto(0).size()) << q.texto(0).toStdString();
            vistos << q.texto(0);
        } catch (const std::runtime_error&) {
            vistos << QStringLiteral("!");
        }
    });
    EXPECT_EQ(vistos, QStringList({"um", "dois", "!", "tres", "um", "dois", "tres", "quatro"}));
}
