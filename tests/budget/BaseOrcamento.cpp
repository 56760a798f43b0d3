/*
 * Builds a seeded 2026 year database and the signed-on session that budget tests start from. SetUp
 * runs the base fixture, creates and fills the year, signs the user on and then sets the
 * separators and configuration switches. These are globals, which TearDown empties or sets to
 * false before the base fixture ends. The helpers work directly on the same connection.
 */
#include "BaseOrcamento.h"

#include "core/MainMod.h"

#include <QSqlQuery>

void BaseOrcamento::SetUp()
{
    BaseTeste::SetUp();
    db_ = &criaBaseAno(2026);
    auto x = [this](const char* sql) { Sql::executa(*db_, QString::fromUtf8(sql)); };
    x("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES ('01.01.01.010101.A', 'Material de escritório', 'M'), "
      "('01.02.03.040506.B', 'Combustíveis', 'M'), ('01.01.01', 'Aquisição de bens', 'I'), "
      "('01.01', 'Despesas correntes', 'B')");
    x("INSERT INTO centrocusto (CODIGO, DESCRICAO) VALUES ('C1', 'Serviços Centrais'), ('C2', 'Oficinas'), "
      "('CC3', 'Armazém Geral de Material e Equipamento')");
    entraComo("01", "SUPERVISOR");
    SimboloDecimal = QStringLiteral(",");
    SimboloMilhares = QStringLiteral(".");
    AgrupamentoDigitos = QStringLiteral("3");
    ConfControlo = QStringLiteral("A");
    ConfAltDotIni = false;
    ConfEliMovOrc = true;
}

void BaseOrcamento::TearDown()
{
    // The globals outlive the fixture object, so values left here would reach the next test in the
    // process.
    SimboloDecimal.clear();
    SimboloMilhares.clear();
    AgrupamentoDigitos.clear();
    ConfControlo.clear();
    ConfAltDotIni = false;
    ConfEliMovOrc = false;
    BaseTeste::TearDown();
}

ValoresSessao BaseOrcamento::sessao() const { return ValoresSessao::actuais(); }

qint64 BaseOrcamento::movimento(const QString& conta, const QString& tipo, Montante valor, const QVariant& centro,
                                const QString& data, const QVariant& reposicao)
{
    // RETURNING makes the insert yield the new row's record, so no second query is needed to learn
    // it.
    return Sql::inteiro(Sql::valor(*db_,
                                   "INSERT INTO movplano (conta, tipo, valor, centrocusto, data, reposicao) "
                                   "VALUES (?, ?, ?, ?, ?, ?) RETURNING record",
                                   {conta, tipo, valor.paraBD(), centro, data, reposicao}));
}

int BaseOrcamento::contaLinhas(const QString& tabela)
{
    return int(Sql::inteiro(Sql::valor(*db_, QStringLiteral("SELECT count(*) FROM ") + tabela)));
}
