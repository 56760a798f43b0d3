#include "yearchange/TotaisFecho.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/PontoParagem.h"
#include "core/SessoesParadas.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <optional>

namespace TotaisFecho {

const QString SomaIniciais =
    QStringLiteral("SUM(CASE WHEN substr(tipo, 1, 1) IN ('I', 'i') THEN valor END)");
const QString SomaRevisoes =
    QStringLiteral("SUM(CASE WHEN substr(tipo, 1, 1) IN ('R', 'r') THEN valor "
                   "WHEN substr(tipo, 1, 1) IN ('A', 'a') THEN -valor END)");

const QString& instrucao()
{
    // The movements summed by heading code; each code then counts for
    // itself and for each of its leading parts, found through the chart's
    // index as the codes of base and intermediate headings. A heading
    // without a row in `totais` is left as it is.
    static const QString sql =
        QStringLiteral("WITH RECURSIVE somas(conta, inicial, revista) AS ("
                       "SELECT min(trim(conta)), %1, %2 FROM movplano WHERE conta IS NOT NULL "
                       "GROUP BY lower(trim(conta))), "
                       "partes(codigo, n, inicial, revista) AS ("
                       "SELECT conta, length(conta), inicial, revista FROM somas "
                       "WHERE length(conta) > 0 AND (inicial IS NOT NULL OR revista IS NOT NULL) "
                       "UNION ALL SELECT codigo, n - 1, inicial, revista FROM partes WHERE n > 1), "
                       "totais(linha, inicial, revista) AS ("
                       "SELECT p.rowid, SUM(x.inicial), SUM(x.revista) FROM partes x "
                       "JOIN plano p ON p.CODIGO = CAST(substr(x.codigo, 1, x.n) AS CITEXT) "
                       "WHERE x.n = length(x.codigo) OR coalesce(p.TIPOCONTA || '', '') <> 'M' "
                       "GROUP BY p.rowid) "
                       "UPDATE plano SET DOTACAO_INICIAL = coalesce(t.inicial, 0), "
                       "DOTACAO_REVISTA = coalesce(t.revista, 0) "
                       "FROM totais t WHERE plano.rowid = t.linha")
            .arg(SomaIniciais, SomaRevisoes);
    return sql;
}

namespace {

// The code of the heading a statement that met a lock waited for, as the
// server's message names its row; empty when it names no row of the chart.
QString rubricaRetida(QSqlDatabase& db, const ErroBD& bloqueio)
{
    const std::optional<Dialecto::EsperaBloqueio> espera = Dialecto::esperaBloqueio(bloqueio.esperaBloqueada());
    if (!espera || espera->relacao.compare(QLatin1String("\"plano\""), Qt::CaseInsensitive) != 0)
        return {};
    try {
        return Sql::texto(
            Sql::valor(db, Dialecto::colunaNoLugar(QStringLiteral("plano"), QStringLiteral("CODIGO")), {espera->lugar}));
    } catch (const ErroBD&) {
        return {};
    }
}

// How the words said of stalled sessions a server user may not end
// (SessoesParadas) begin.
const QString RetidoSemDireito = QStringLiteral("O que é preciso está retido");

// Those words for the closing totals, the heading named when it is known.
QString emNomeDaRubrica(const QString& inicio, const QString& rubrica, const QString& dito)
{
    if (rubrica.isEmpty() || !dito.startsWith(RetidoSemDireito))
        return inicio + dito.left(1).toLower() + dito.mid(1);
    return inicio + QStringLiteral("a rubrica %1 está retida").arg(rubrica) + dito.mid(RetidoSemDireito.size());
}

} // namespace

void escreve(QSqlDatabase& db)
{
    // Run as a save is: run again after another station's write met it, and
    // past a heading a stalled session holds (the first sighting refuses it
    // with the time the heading is free).
    std::optional<ErroBD> bloqueio;
    try {
        repeteConflitos([&] {
            try {
                Transacao t(db);
                Sql::executa(db, instrucao());
                t.commit();
            } catch (const ErroBD& e) {
                if (!e.ligacaoBloqueada().isEmpty())
                    bloqueio = e;
                throw;
            }
        });
    } catch (const ErroBD& e) {
        const QString inicio = QStringLiteral("Os totais de fecho das rubricas não foram escritos: ");
        // A heading a stalled session holds, refused with the time it is
        // free in the words of a clerk's save: which one.
        const QString registo = QStringLiteral("O registo está retido");
        if (e.detalheVisivel() && bloqueio && e.detalhe().startsWith(registo)) {
            if (const QString rubrica = rubricaRetida(db, *bloqueio); !rubrica.isEmpty())
                throw ErroBD(e.numero(), inicio + QStringLiteral("a rubrica %1 está retida").arg(rubrica)
                                             + e.detalhe().mid(registo.size()))
                    .marcaDetalheVisivel();
        }
        // One the server user may not end: the same, naming the heading.
        if (e.detalheVisivel() && bloqueio && e.detalhe().startsWith(RetidoSemDireito))
            throw ErroBD(e.numero(), emNomeDaRubrica(inicio, rubricaRetida(db, *bloqueio), e.detalhe()))
                .marcaDetalheVisivel();
        // A heading a live session holds: which one, by which session, and
        // since when.
        if (e.ligacaoBloqueada().isEmpty() || e.detalheVisivel())
            throw;
        PontoParagem::passa("totaisfecho.titulares");
        const QList<Titular> titulares = titularesDe(e);
        if (titulares.isEmpty())
            throw;
        // One whose state the server does not show this user: whether it
        // is stalled cannot be told, and he is told which right he lacks.
        const QString rubrica = rubricaRetida(db, e);
        if (const QString ocultos = textoOcultos(db, titulares); !ocultos.isEmpty())
            throw ErroBD(e.numero(), emNomeDaRubrica(inicio, rubrica, ocultos) + QStringLiteral(" Nada foi alterado."))
                .marcaDetalheVisivel();
        throw ErroBD(e.numero(), inicio
                                     + (rubrica.isEmpty() ? QStringLiteral("uma rubrica")
                                                          : QStringLiteral("a rubrica %1").arg(rubrica))
                                     + QStringLiteral(" está retida por outra sessão do servidor (%1). Nada foi "
                                                      "alterado; repita a abertura do novo ano quando essa sessão "
                                                      "acabar.")
                                           .arg(textoTitulares(titulares)))
            .marcaDetalheVisivel();
    }
}

} // namespace TotaisFecho
