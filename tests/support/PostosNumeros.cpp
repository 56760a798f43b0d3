/*
 * Turns each station's outcome into a tagged text and later reads those texts back to judge a
 * whole race. ganhou and recusado write the tags inside a station, and verificaNumerosUnicos
 * strips them to tally saves, refusals and lock failures. The sorted lists let a test compare rows
 * with reports whatever order the stations finished in.
 */
#include "PostosNumeros.h"

#include "Corrida.h"
#include "ServidorEnsaio.h"

#include "core/ErroBD.h"
#include "core/Sql.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

namespace {

// Neither prefix may begin the other, or startsWith would misfile a report.
const QString Ganhou = QStringLiteral("número ");
const QString Recusado = QStringLiteral("recusa ");

// The end of a station's output, enough to see why it failed.
std::string fimSaida(const QString& saida) { return saida.right(4000).toStdString(); }

} // namespace

std::vector<int> postosCorrida()
{
    if (anosNoServidor())
        return {2, 8};
    return {2};
}

void pausaConfirmacao()
{
    if (!barreiraPostos())
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

QString ganhou(const QString& numero) { return Ganhou + numero; }

QString recusado(const QString& mensagem) { return Recusado + mensagem; }

CorridaNumeros verificaNumerosUnicos(const std::vector<std::vector<LadoProcesso>>& relatos, const QString& mensagem)
{
    CorridaNumeros r;
    std::map<QString, Ganho> donos;
    for (std::size_t ronda = 0; ronda < relatos.size(); ++ronda) {
        // Starts all false, so each path that leaves by continue marks the station as not having
        // saved.
        r.gravou.emplace_back(relatos[ronda].size(), false);
        int gravaram = 0;
        for (std::size_t posto = 0; posto < relatos[ronda].size(); ++posto) {
            const LadoProcesso& l = relatos[ronda][posto];
            const auto onde = [&] {
                return testing::Message() << "ronda " << ronda << ", posto " << posto << ":\n" << fimSaida(l.saida);
            };
            if (!l.correu) {
                ADD_FAILURE() << "o posto não relatou; " << onde();
                continue;
            }
            // Must precede the general error test, which would fail this accepted outcome.
            if (l.erro == ErroBD::FicheiroBloqueado) {
                ++r.bloqueios;
                continue;
            }
            if (l.erro != 0) {
                ADD_FAILURE() << "erro " << l.erro << "; " << onde();
                continue;
            }
            if (l.valor.startsWith(Recusado)) {
                // A wrong message fails the test but still counts as a refusal.
                EXPECT_EQ(l.valor.mid(Recusado.size()), mensagem) << onde();
                ++r.recusas;
                continue;
            }
            if (!l.valor.startsWith(Ganhou)) {
                ADD_FAILURE() << "relato inesperado \"" << l.valor.toStdString() << "\"; " << onde();
                continue;
            }
            const Ganho g{int(ronda), int(posto), l.valor.mid(Ganhou.size())};
            // The map spans all rounds. If "número 7" comes in rounds 0 and 3, the second emplace
            // inserts nothing, and antes still points to round 0 for the message.
            const auto [antes, novo] = donos.emplace(g.numero, g);
            EXPECT_TRUE(novo) << "o número " << g.numero.toStdString() << " foi gravado na ronda " << g.ronda
                              << " pelo posto " << g.posto << " e na ronda " << antes->second.ronda
                              << " pelo posto " << antes->second.posto;
            r.ganhos.push_back(g);
            r.gravou.back()[posto] = true;
            ++gravaram;
        }
        EXPECT_GE(gravaram, 1) << "ninguém gravou na ronda " << ronda;
    }
    // Stations that never met prove nothing.
    EXPECT_GT(r.recusas + r.bloqueios, 0) << "os postos nunca disputaram um número";
    return r;
}

QStringList linhasOrdenadas(QSqlDatabase& db, const QString& sql)
{
    QStringList r;
    Sql::percorre(db, sql, {}, [&r](const QSqlQuery& q) { r << Sql::texto(q.value(0)); });
    return ordenadas(r);
}

QStringList ordenadas(QStringList linhas)
{
    // Sorts as text, so "10" comes before "9"; both lists compared need this same order.
    // Duplicates stay.
    linhas.sort();
    return linhas;
}
