/*
 * Checks how loosely typed values become the program's numbers: the numeric kind of a QVariant,
 * its exact integer, a statement's parameter, a row found in a matrix, the sign for an "afecta"
 * text and twelve monthly sums packed in one text. The tests are tables of cases run through the
 * same expectations, and a SCOPED_TRACE names the case so that a failure points to its row. They
 * open no database and share no state, so they can run in any order.
 */
#include "QtGTest.h"

#include "core/ErroBD.h"
#include "core/Funcoes.h"
#include "core/InstrucaoSQL.h"
#include "core/Montante.h"
#include "core/SinalAfecta.h"
#include "core/SomasMes.h"
#include "core/ValorNumerico.h"

#include <QDate>

#include <limits>

namespace {

// One row of the table: `nome` serves only the failure trace, while `tipo` is the expected answer
// of tipoNumero and, compared with Nenhum, of ehNumero too.
struct CasoNumero {
    const char* nome;
    QVariant valor;
    TipoNumero tipo;
};

} // namespace

// Every integer width counts, signed or not, and so do the reals and the
// amount type; a text that reads as a number, a bool, a character, a date
// and an empty value do not.
TEST(Conversoes, TipoNumeroPeloTipoDoValor)
{
    // The type decides, not the content: a null int is still Inteiro, whereas a QVariant without a
    // type is Nenhum.
    const CasoNumero casos[] = {
        {"qint8", QVariant::fromValue<qint8>(-5), TipoNumero::Inteiro},
        {"quint8", QVariant::fromValue<quint8>(5), TipoNumero::Inteiro},
        {"short", QVariant::fromValue<short>(5), TipoNumero::Inteiro},
        {"ushort", QVariant::fromValue<ushort>(5), TipoNumero::Inteiro},
        {"int", QVariant(5), TipoNumero::Inteiro},
        {"uint", QVariant(5u), TipoNumero::Inteiro},
        {"long", QVariant::fromValue<long>(5), TipoNumero::Inteiro},
        {"ulong", QVariant::fromValue<ulong>(5), TipoNumero::Inteiro},
        {"qlonglong", QVariant(qlonglong(5)), TipoNumero::Inteiro},
        {"qulonglong", QVariant(qulonglong(5)), TipoNumero::Inteiro},
        {"int nulo", QVariant(QMetaType::fromType<int>()), TipoNumero::Inteiro},
        {"float", QVariant(1.5f), TipoNumero::Real},
        {"double", QVariant(1.5), TipoNumero::Real},
        {"Montante", QVariant::fromValue(Montante::deCentimos(150)), TipoNumero::Montante},
        {"texto de número", QVariant(QStringLiteral("12")), TipoNumero::Nenhum},
        {"bool", QVariant(true), TipoNumero::Nenhum},
        {"QChar", QVariant(QChar(u'5')), TipoNumero::Nenhum},
        {"data", QVariant(QDate(2026, 1, 1)), TipoNumero::Nenhum},
        {"vazio", QVariant(), TipoNumero::Nenhum},
    };
    for (const CasoNumero& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(tipoNumero(c.valor), c.tipo);
        EXPECT_EQ(ehNumero(c.valor), c.tipo != TipoNumero::Nenhum);
    }
}

// An unsigned value beyond the signed 64-bit range is never wrapped round:
// it has no exact integer, a statement refuses it, and it finds no row.
TEST(Conversoes, InteiroSemSinalForaDosLimites)
{
    // 9223372036854775807, the last value both types hold; the sum `maximo + 1` is done unsigned,
    // so it gives 9223372036854775808 without overflowing.
    const qulonglong maximo = qulonglong(std::numeric_limits<qlonglong>::max());
    EXPECT_EQ(inteiroExacto(QVariant(maximo)), qlonglong(maximo));
    EXPECT_EQ(inteiroExacto(QVariant(maximo + 1)), std::nullopt);
    // A real is refused even when it is whole.
    EXPECT_EQ(inteiroExacto(QVariant(1.0)), std::nullopt);
    // Read as a signed byte, 200 would come out as -56.
    EXPECT_EQ(inteiroExacto(QVariant::fromValue<quint8>(200)), 200);

    QVariant grande(maximo + 1);
    EXPECT_THROW(InstrucaoSQL::parametro(grande, "Numero"), ErroBD);
    QVariant pequeno = QVariant::fromValue<qint8>(-7);
    // The sign must survive the widening: -7, not the 249 of the same byte unsigned.
    EXPECT_EQ(InstrucaoSQL::parametro(pequeno, "Numero"), QVariant(qlonglong(-7)));

    // The widths the matrix search once compared as other values.
    const QList<QVariantList> matriz = {{QVariant(-1)}, {QVariant(5)}, {QVariant(qlonglong(-1))}};
    // The result is the row's index from zero: 5 stands in the second row, so 1.
    EXPECT_EQ(ProcuraNaMatriz(QVariant::fromValue<ulong>(5), matriz, 0), 1);
    EXPECT_EQ(ProcuraNaMatriz(QVariant::fromValue<quint8>(5), matriz, 0), 1);
    // This value has the same 64 bits as -1, which stands in rows 0 and 2; a wrapped comparison
    // would return 0 instead of the -1 that means not found.
    EXPECT_EQ(ProcuraNaMatriz(QVariant(std::numeric_limits<qulonglong>::max()), matriz, 0), -1);
}

TEST(Conversoes, SinalDeAfecta)
{
    struct Caso {
        const char* afecta;
        int outro;
        int sinal;
    };
    // An exact "+" or "-" wins over `outro`, as "+" with -1 gives 1. Any other text gives `outro`
    // back, and a blank beside the sign is enough for that: " +" with 0 gives 0.
    const Caso casos[] = {
        {"+", 0, 1},  {"-", 0, -1}, {"N", 0, 0},  {"", 0, 0},  {" +", 0, 0}, {"- ", 0, 0},
        {"+", 1, 1},  {"-", 1, -1}, {"N", 1, 1},  {"", 1, 1},  {"n", 1, 1},  {"+", -1, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("\"%1\" outro %2").arg(c.afecta).arg(c.outro).toStdString());
        EXPECT_EQ(sinalAfecta(QString::fromLatin1(c.afecta), c.outro), c.sinal);
    }
    // Left out, the second argument behaves as 0.
    EXPECT_EQ(sinalAfecta("N"), 0);
}

TEST(Conversoes, SomasMesLidasDoTextoDoAgregado)
{
    // From a text and from its bytes, the same.
    const auto le = [](const char* t, bool bytes) {
        return bytes ? leSomasMes(QByteArrayView(t)) : leSomasMes(QString::fromLatin1(t));
    };
    for (const bool bytes : {false, true}) {
        SCOPED_TRACE(bytes ? "bytes" : "texto");
        // The numbers are raw amounts in ten-thousandths: 10000 is one unit and -25000 is -2.50,
        // that is -250 cents. The last position holds the largest qint64, which must be read
        // without loss.
        const auto meses = le("10000,0,-25000,0,0,0,0,0,0,0,0,9223372036854775807", bytes);
        EXPECT_EQ(meses[0], Montante::deUnidades(1));
        EXPECT_EQ(meses[2], Montante::deCentimos(-250));
        EXPECT_EQ(meses[11].bruto(), std::numeric_limits<qint64>::max());
        // Blanks around a number and a sign, as an integer's text may have.
        const auto outros = le(" +1 ,-9223372036854775808,0,0,0,0,0,0,0,0,0, 7", bytes);
        EXPECT_EQ(outros[0].bruto(), 1);
        EXPECT_EQ(outros[1].bruto(), std::numeric_limits<qint64>::min());
        EXPECT_EQ(outros[11].bruto(), 7);
        // First a wrong count (none, three, thirteen), then twelve numbers whose last is bad: a
        // decimal, a letter, nothing, a lone sign, one past either limit, twenty digits, a blank
        // between digits. The fault sits at the end so that the eleven good numbers before it
        // cannot pass as a result.
        for (const char* mau : {"", "1,2,3", "0,0,0,0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,0,0,0,1.5",
                                "0,0,0,0,0,0,0,0,0,0,0,x", "0,0,0,0,0,0,0,0,0,0,0,", "0,0,0,0,0,0,0,0,0,0,0,-",
                                "0,0,0,0,0,0,0,0,0,0,0,9223372036854775808",
                                "0,0,0,0,0,0,0,0,0,0,0,-9223372036854775809",
                                "0,0,0,0,0,0,0,0,0,0,0,99999999999999999999", "0,0,0,0,0,0,0,0,0,0,0,1 2"}) {
            SCOPED_TRACE(mau);
            EXPECT_THROW(le(mau, bytes), ErroBD);
        }
    }
    EXPECT_THROW(leSomasMes(QByteArrayView()), ErroBD); // Null
    // A value with no content is an error too, not twelve zeros.
    EXPECT_THROW(leSomasMes(QVariant()), ErroBD);
}
