#pragma once

#include "Corrida.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

// Races for the next number of a document: several stations propose the
// highest number + 1 at once and save a new row under it; the save checks
// the number again inside its transaction. Run as a value-parametrised test
// over the station counts:
//   INSTANTIATE_TEST_SUITE_P(Postos, Teste, testing::ValuesIn(postosCorrida()));
// and, in the test, postosEmRondas(caminhoBase(), GetParam(), RondasCorrida, lado).

// 2 and 8 stations on a server year; 2 on a year file (one machine, whose
// file engine has a single writer anyway).
std::vector<int> postosCorrida();

inline constexpr int RondasCorrida = 20;

// The user's moment between the window's own checks and the save (the
// question answered, the budget asked): in a station's round, until every
// station of the round has taken the same number and passed the checks
// (barreiraPostos), so that only the save's own check keeps them apart;
// elsewhere a pause of 50 ms.
void pausaConfirmacao();

// What a station's side reports: the number it saved its row under, or the
// message its window shows for the refusal.
QString ganhou(const QString& numero);
QString recusado(const QString& mensagem);

// A station that saved in a round.
struct Ganho {
    int ronda = 0;
    int posto = 0;
    QString numero;
};

struct CorridaNumeros {
    std::vector<Ganho> ganhos;
    // [ronda][posto]: the station saved (then ganhos names its number).
    std::vector<std::vector<bool>> gravou;
    int recusas = 0;   // refused with the rule's message
    int bloqueios = 0; // refused with the locking message after the retries
};

// Checks the reports of a number race and says who saved what. Every station
// ran every round and either saved under a number or was refused with
// `mensagem`, or with the locking error (ErroBD::FicheiroBloqueado) that its
// guarded call shows once the conflict retries run out; anything else fails
// the test. In every round at least one station saved, and no number was
// saved twice over the whole race. What each station left in the year (its
// row when it saved, nothing when refused) is the test's to check.
CorridaNumeros verificaNumerosUnicos(const std::vector<std::vector<LadoProcesso>>& relatos, const QString& mensagem);

// The first column of every row of a statement, as text, sorted: what the
// stations left, to compare with what the reports say they wrote.
QStringList linhasOrdenadas(QSqlDatabase& db, const QString& sql);

// The same list sorted.
QStringList ordenadas(QStringList linhas);
