/*
 * Reads the reports of a race round by round and sorts each station into winner or loser through
 * the caller's predicates. Failures are recorded without stopping, so a bad round does not hide
 * later ones.
 */
#include "PostosGuardas.h"

#include "core/ErroBD.h"

std::vector<int> umVencedorPorRonda(const std::vector<std::vector<LadoProcesso>>& rondas,
                                    const std::function<bool(const LadoProcesso&)>& venceu,
                                    const std::function<void(const LadoProcesso&)>& perdeu)
{
    std::vector<int> vencedores;
    for (std::size_t ronda = 0; ronda < rondas.size(); ++ronda) {
        SCOPED_TRACE(testing::Message() << "ronda " << ronda);
        int vencedor = -1;
        int vencidas = 0;
        for (std::size_t posto = 0; posto < rondas[ronda].size(); ++posto) {
            const LadoProcesso& l = rondas[ronda][posto];
            SCOPED_TRACE(testing::Message() << "posto " << posto << ": erro " << l.erro << ", \""
                                            << l.valor.toStdString() << '"');
            // Skipped before either callback, so venceu and perdeu see only stations that ran.
            if (!l.correu) {
                ADD_FAILURE() << "o posto não respondeu:\n" << l.saida.toStdString();
                continue;
            }
            if (venceu(l)) {
                vencedor = int(posto);
                ++vencidas;
            } else {
                perdeu(l);
            }
        }
        EXPECT_EQ(vencidas, 1);
        // Two winners leave the later one in vencedor, so the count decides: stations 0 and 3 both
        // winning give -1.
        vencedores.push_back(vencidas == 1 ? vencedor : -1);
    }
    return vencedores;
}

bool bloqueado(const LadoProcesso& l) { return l.erro == ErroBD::FicheiroBloqueado; }
