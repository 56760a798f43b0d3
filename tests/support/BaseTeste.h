#pragma once

#include "core/Ligacao.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include "QtGTest.h"

#include <memory>

// The Portuguese regional values (separators, grouping, short date) that
// the windows and prints show.
void regionaisPortugueses();

// The model of the year files of `ano` made, if it is not yet: a test's
// stations, whose fixtures each make a year file of their own, then copy it
// rather than each make it at once.
void preparaModeloFicheiro(int ano);

// Fixture for tests that need a year database: a copy of one the program's
// own creation function made once in the process, in a fresh folder of the
// test's temporary tree.
class BaseTeste : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A folder of its own for this test.
    QString pasta() const { return pasta_; }
    // Creates publ<ano>.db in pasta() and opens a connection to it; in the
    // server run, a year database on the test server (caminhoBase() is then
    // its address), handed back with the connection when the test ends, for
    // a later case to take emptied (tomaAnoEnsaio); a station's (emPosto())
    // stays a file, its side working on the race's year.
    // Ficheiro makes it a file whatever the run (a test that compares a file
    // year with a server year).
    enum class Onde { DaCorrida, Ficheiro };
    QSqlDatabase& criaBaseAno(int ano = 2026, Onde onde = Onde::DaCorrida);
    QString caminhoBase() const { return caminho_; }
    // Closes the connection criaBaseAno() opened, for a test of what wants
    // the year alone; the year stays (on a server until the test ends).
    void fechaBaseAno()
    {
        administrador_.reset();
        ligacao_.reset();
    }
    // The year of criaBaseAno() as the server's administrator reaches it,
    // acting as the year's owner: for what a test does as the administrator
    // (a table, index or trigger of its own, one dropped, a fault), which the
    // workstations' role of the program's connections may not. On a file,
    // the year's own connection.
    QSqlDatabase& administrador();
    // Runs a statement there, then gives the workstations' role its rights on
    // whatever it made or changed (CREATE, ALTER).
    void administra(const QString& sql, const QVariantList& parametros = {});
    // Signs a user on to the year database created by criaBaseAno(): the data
    // folder becomes the current folder and the sign-on state names the file
    // and the user, as the sign-on window leaves them.
    void entraComo(const QString& codigo, const QString& nome);

private:
    QString pasta_;
    QString caminho_;
    std::unique_ptr<Ligacao> ligacao_;
    std::unique_ptr<Ligacao> administrador_;
};
