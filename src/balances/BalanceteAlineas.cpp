#include "balances/BalanceteAlineas.h"

#include "balances/CCAlineas.h"

#include "budget/FigurasRubricas.h"
#include "core/Brancos.h"
#include "core/Sql.h"

#include <QHash>
#include <QSqlQuery>

#include <optional>

namespace BalanceteAlineas {

namespace {

// A code's figures with the parts the engine's sums compare.
struct Codigo {
    const FigurasRubrica* figuras;
    QString grupo;   // characters 1 to 8, trimmed
    QString grupoM;  // the same upper-cased
    QString alinea;  // characters 17 and 18, trimmed
    QString alineaM; // the same upper-cased
    bool longo;      // 17 characters or more

    explicit Codigo(const FigurasRubrica& f)
        : figuras(&f)
        , grupo(aparaBrancos(f.rubrica.left(8)))
        , grupoM(grupo.toUpper())
        , alinea(aparaBrancos(f.rubrica.mid(16, 2)))
        , alineaM(alinea.toUpper())
        , longo(f.rubrica.size() >= 17)
    {
    }

    // Whether a sum over an alínea, or over a group and an alínea (blank:
    // every one), takes this code; both arguments trimmed, and upper-cased
    // where the sum upper-cases.
    bool contaEm(const std::optional<QString>& g, const QString& a, bool maiusculas) const
    {
        if (g) {
            if (!longo || (maiusculas ? grupoM : grupo) != *g)
                return false;
            if (a.isEmpty())
                return true;
        }
        return (maiusculas ? alineaM : alinea) == a;
    }
};

// The engine's figures of every code as stored, grouped as its sums group.
class Motor {
public:
    Motor(QSqlDatabase& db, const Criterios& c)
    {
        OpcoesFiguras opcoes;
        opcoes.casoExacto = true;
        exactas_ = FigurasRubricas(db, c.dataInicial, c.dataFinal, opcoes);
        codigos_.reserve(std::size_t(exactas_.size()));
        for (const FigurasRubrica& f : std::as_const(exactas_)) {
            codigos_.emplace_back(f);
            // A heading's own sums take its code without regard to case.
            FigurasRubrica& r = rubricas_[chaveRubrica(f.rubrica)];
            r += f;
        }
        for (const Codigo& k : codigos_) {
            porGrupo_[k.grupoM].push_back(&k);
            porAlinea_[k.alineaM].push_back(&k);
        }
    }
    // The buckets point into the figures it holds.
    Motor(const Motor&) = delete;
    Motor& operator=(const Motor&) = delete;

    Figuras rubrica(const QString& codigo) const
    {
        const auto i = rubricas_.constFind(chaveRubrica(codigo));
        return i == rubricas_.cend() ? Figuras() : figuras(*i);
    }

    // OrcamentoAlinea, CativosAlinea, DespesaAlinea and PagoAlinea.
    Figuras alinea(const QString& alinea) const { return soma(std::nullopt, alinea); }
    // OrcamentoAlineaConta, CativosAlineaConta, DespesaAlineaConta and
    // PagoAlineaConta.
    Figuras grupo(const QString& grupo, const QString& alinea) const { return soma(grupo, alinea); }

private:
    static Figuras figuras(const FigurasRubrica& f)
    {
        return {f.inicial, f.dotacao(), f.cativos, f.executado, f.pago};
    }

    Figuras soma(const std::optional<QString>& grupo, const QString& alinea) const
    {
        const QString a = aparaBrancos(alinea);
        const QString aM = a.toUpper();
        std::optional<QString> g;
        std::optional<QString> gM;
        if (grupo) {
            g = aparaBrancos(*grupo);
            gM = g->toUpper();
        }
        // Every code a sum takes has the upper-cased part its bucket has.
        static const std::vector<const Codigo*> nenhum;
        const auto i = grupo ? porGrupo_.constFind(*gM) : porAlinea_.constFind(aM);
        const auto& candidatos = i == (grupo ? porGrupo_.cend() : porAlinea_.cend()) ? nenhum : *i;
        Figuras r;
        for (const Codigo* c : candidatos) {
            const FigurasRubrica& f = *c->figuras;
            // The budget and paid sums upper-case; executed compares with
            // regard to case; commitments upper-case by alínea alone.
            if (c->contaEm(gM, aM, true)) {
                r.inicial += f.inicial;
                r.revista += f.dotacao();
                r.pago += f.pago;
            }
            if (grupo ? c->contaEm(g, a, false) : c->contaEm(gM, aM, true))
                r.cativos += f.cativos;
            if (c->contaEm(g, a, false))
                r.executado += f.executado;
        }
        return r;
    }

    QMap<QString, FigurasRubrica> exactas_;
    std::vector<Codigo> codigos_;
    QHash<QString, FigurasRubrica> rubricas_;
    QHash<QString, std::vector<const Codigo*>> porGrupo_;
    QHash<QString, std::vector<const Codigo*>> porAlinea_;
};

struct Rubrica {
    QString codigo;
    QString titulo;
};

// Characters 17 and 18, trimmed.
QString alineaDe(const QString& codigo) { return aparaBrancos(codigo.mid(16, 2)); }

std::vector<Bloco> porAlineas(QSqlDatabase& db, const Criterios& c, const Motor& motor)
{
    // The chart's headings with a budget movement, once each without regard
    // to case, in code order; the alíneas from every code as the movements
    // hold it.
    std::vector<Rubrica> rubricas;
    CCAlineas alineas;
    Sql::percorre(db,
                  QStringLiteral("SELECT d.conta, d.titulo FROM (SELECT DISTINCT movplano.conta || '' AS conta, "
                                 "plano.titulo FROM movplano INNER JOIN plano ON movplano.conta = plano.codigo) AS d "
                                 "ORDER BY lower(d.conta), d.conta"),
                  {}, [&](const QSqlQuery& q) {
                      const QString conta = Sql::texto(q.value(0));
                      if (rubricas.empty() || chaveRubrica(rubricas.back().codigo) != chaveRubrica(conta))
                          rubricas.push_back({conta, Sql::texto(q.value(1))});
                      const QString a = alineaDe(conta);
                      if (c.todas && !a.isEmpty() && alineas.Find(a) == 0)
                          alineas.Add(a);
                  });
    if (!c.todas)
        alineas.Add(c.alinea);
    alineas.Sort();

    std::vector<Bloco> r;
    for (const auto& membro : alineas) {
        const QString codigo = membro.alinea->Codigo;
        Bloco b{{codigo, {}, motor.alinea(codigo)}, {}};
        const QString a = aparaBrancos(codigo);
        for (const Rubrica& h : rubricas)
            if (alineaDe(h.codigo) == a)
                b.rubricas.push_back({h.codigo, h.titulo, motor.rubrica(h.codigo)});
        r.push_back(std::move(b));
    }
    return r;
}

std::vector<Bloco> porPlano(QSqlDatabase& db, const Criterios& c, const Motor& motor)
{
    // The groups of the budget movements (of the alínea typed) with their
    // titles, and the chart's headings that can have an alínea by group. A
    // group is taken once without regard to case, in the spelling that sorts
    // first.
    QString grupos = QStringLiteral("SELECT min(substr(conta, 1, 8)) AS plano FROM movplano WHERE conta IS NOT NULL");
    QVariantList parametros;
    if (!c.todas) {
        grupos += QStringLiteral(" AND ucase(substr(conta, 17, 2)) = ?");
        parametros << c.alinea.toUpper();
    }
    grupos += QStringLiteral(" GROUP BY lower(substr(conta, 1, 8))");
    std::vector<Bloco> r;
    Sql::percorre(db,
                  QStringLiteral("SELECT g.plano, (SELECT titulo FROM plano WHERE codigo = CAST(g.plano AS CITEXT)) "
                                 "FROM (%1) AS g ORDER BY lower(g.plano), g.plano")
                      .arg(grupos),
                  parametros, [&](const QSqlQuery& q) {
                      r.push_back({{Sql::texto(q.value(0)), Sql::texto(q.value(1)), {}}, {}});
                  });
    QHash<QString, std::vector<Rubrica>> rubricas;
    Sql::percorre(db,
                  QStringLiteral("SELECT codigo, titulo FROM plano WHERE length(codigo) >= 17 ORDER BY codigo"), {},
                  [&](const QSqlQuery& q) {
                      const QString codigo = Sql::texto(q.value(0));
                      rubricas[chaveRubrica(codigo.left(8))].push_back({codigo, Sql::texto(q.value(1))});
                  });

    const QString alinea = c.todas ? QString() : c.alinea;
    const QString filtro = aparaBrancos(alinea);
    for (Bloco& b : r) {
        b.grupo.figuras = motor.grupo(b.grupo.codigo, alinea);
        for (const Rubrica& h : rubricas.value(chaveRubrica(b.grupo.codigo)))
            if (filtro.isEmpty() || alineaDe(h.codigo) == filtro)
                b.rubricas.push_back({h.codigo, {}, motor.rubrica(h.codigo)});
    }
    return r;
}

} // namespace

bool faltaAlinea(const Criterios& criterios)
{
    return !criterios.todas && aparaBrancos(criterios.alinea).isEmpty();
}

std::vector<Bloco> blocos(QSqlDatabase& db, const Criterios& criterios)
{
    if (faltaAlinea(criterios))
        return {};
    const Motor motor(db, criterios);
    return criterios.agrupamento == Agrupamento::Alineas ? porAlineas(db, criterios, motor)
                                                         : porPlano(db, criterios, motor);
}

} // namespace BalanceteAlineas
