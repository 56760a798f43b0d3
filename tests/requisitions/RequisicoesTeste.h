#pragma once

#include "BaseTeste.h"
#include "RelogioFixo.h"

#include "core/LigacaoLeitura.h"
#include "core/MainMod.h"
#include "core/Montante.h"
#include "core/Sql.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// Rows of the requisition tests, written as the requisition window would.
namespace RequisicoesTeste {

// An amount written with "." as decimal point.
inline Montante montante(const char* texto) { return *Montante::deTexto(QString::fromLatin1(texto)); }

// A year database for the rules' tests.
class AnoRequisicoes : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
    }
    QSqlDatabase* db = nullptr;
};

struct Cabecalho {
    QString numero{};
    QString data = QStringLiteral("2026-03-01");
    QString fornecedor = QStringLiteral("00000001");
    QString para = QStringLiteral("Material de escritório");
    QString impa{};
    QString impb{};
    qint64 centimosValor = 10000;
    qint64 centimosIva = 2300;
    QVariant geroutipo{}; // Null: not committed
};

inline void requisicao(QSqlDatabase& db, const Cabecalho& c)
{
    Sql::executa(db,
                 QStringLiteral("INSERT INTO movreq (Numero, Data, Fornecedor, Para, impa, impb, Observa, Valor, "
                                "valoriva, valtotal, geroutipo, gerounumero) VALUES (?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?)"),
                 {c.numero, c.data, c.fornecedor, c.para, c.impa, c.impb,
                  QVariant::fromValue(Montante::deCentimos(c.centimosValor)),
                  QVariant::fromValue(Montante::deCentimos(c.centimosIva)),
                  QVariant::fromValue(Montante::deCentimos(c.centimosValor + c.centimosIva)), c.geroutipo,
                  c.geroutipo.isNull() ? QVariant() : QVariant(c.numero)});
}

// One item line of a requisition, as the save stores it.
struct Linha {
    QString numero{};
    int numordem = 1;
    QString descricao = QStringLiteral("Resmas de papel");
    const char* quantidade = "1";
    const char* preco = "100";
    const char* totlin = "100";
    const char* taxa = "23";
    const char* iva = "23";
};

inline void linha(QSqlDatabase& db, const Linha& l)
{
    auto m = [](const char* t) { return montante(t).paraBD(); };
    Sql::executa(db,
                 QStringLiteral("INSERT INTO linreq (Numero, numordem, Descricao, Quantidade, Preco, Totlin, taxaiva, "
                                "ValIva) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {l.numero, l.numordem, l.descricao, m(l.quantidade), m(l.preco), m(l.totlin), m(l.taxa),
                  m(l.iva)});
}

inline void fornecedor(QSqlDatabase& db, const QString& codigo, const QString& nome, const QString& contribuinte,
                       const QString& centroCusto)
{
    Sql::executa(db, QStringLiteral("INSERT INTO fornecedor (CODIGO, NOME, CONTRIBUINTE, CCUSTO) VALUES (?, ?, ?, ?)"),
                 {codigo, nome, contribuinte, centroCusto});
}

// A transport requisition of 2026-03-05 with only its number, the supplier's
// name and a supplier code, or none (Null), as an older version may have
// left it; its Record.
inline qint64 requisicaoTransporte(QSqlDatabase& db, const QString& numero, const QString& nome,
                                   const QVariant& codigo = {})
{
    return Sql::inteiro(Sql::valor(db,
                                   QStringLiteral("INSERT INTO ReqTrans (Numero, C, Fornecedor, Data) VALUES (?, ?, ?, "
                                                  "'2026-03-05') RETURNING Record"),
                                   {numero, nome, codigo}));
}

// A movfor row of 2026-03-05 on heading 01.01.01.020101.A and cost centre
// CC1, holding budget (situacao "C"); its record.
inline qint64 movimentoCativo(QSqlDatabase& db, const QString& tipo, const QString& numero,
                              const QString& fornecedor = {}, const QVariant& valor = montante("10").paraBD())
{
    return Sql::inteiro(Sql::valor(db,
                                   QStringLiteral("INSERT INTO movfor (tipo, numero, fornecedor, data, valor, rubrica, "
                                                  "centrocusto, situacao) VALUES (?, ?, ?, '2026-03-05', ?, "
                                                  "'01.01.01.020101.A', 'CC1', 'C') RETURNING record"),
                                   {tipo, numero, fornecedor, valor}));
}

// The first column of every row of a statement, as text.
inline QStringList colunaTexto(QSqlDatabase& db, const QString& sql)
{
    QStringList r;
    Sql::percorre(db, sql, {}, [&](const QSqlQuery& q) { r << Sql::texto(q.value(0)); });
    return r;
}

// The one configura record with the given fields (name -> value).
inline void configura(QSqlDatabase& db, const QVariantMap& campos)
{
    Sql::executa(db, QStringLiteral("DELETE FROM configura"));
    QStringList nomes;
    QStringList marcas;
    QVariantList valores;
    for (auto i = campos.cbegin(); i != campos.cend(); ++i) {
        nomes << i.key();
        marcas << QStringLiteral("?");
        valores << i.value();
    }
    Sql::executa(db,
                 nomes.isEmpty() ? QStringLiteral("INSERT INTO configura DEFAULT VALUES")
                                 : QStringLiteral("INSERT INTO configura (%1) VALUES (%2)")
                                       .arg(nomes.join(u','), marcas.join(u',')),
                 valores);
}

// The current year signed on for the windows that commit: user 07, the
// Portuguese regional values, commitments allowed under a yearly control,
// and supplier 00000123 of cost centre CC1. The program's clock is held at
// the day the case began, whenever it ends.
class AnoCativos : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        relogio.emplace(QDateTime(QDate::currentDate(), QTime(12, 0)));
        db = &criaBaseAno(Relogio::hoje().year());
        entraComo("07", "RUI");
        regionaisPortugueses();
        ConfCativos = true;
        ConfExcedeDota = false;
        ConfControlo = "A";
        ActivaBaseUtilizador.clear();
        fornecedor(*db, "00000123", "Papelaria Central", "500100200", "CC1");
    }
    void TearDown() override
    {
        LigacaoLeitura::fecha();
        ConfCativos = false;
        relogio.reset();
        BaseTeste::TearDown();
    }
    QSqlDatabase* db = nullptr;
    std::optional<RelogioFixo> relogio;
};

} // namespace RequisicoesTeste
