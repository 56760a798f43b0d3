/*
 * Gathers the figures and texts of a budget availability note without laying them out.
 * pedidoDoCativo turns a stored commitment into a Pedido; le takes that, splits the heading into
 * segments, looks up a title for each cumulative key, and passes the six sums through linhas and
 * then textosLinhas. The signed amounts and their printed texts are both kept in the Conteudo.
 */
#include "commitments/InformacaoCabimento.h"

#include "budget/SomasExecucao.h"
#include "budget/SomasOrcamento.h"
#include "core/Configuracao.h"
#include "core/Definicoes.h"
#include "core/EDivNumeros.h"
#include "core/Sql.h"

#include <QSqlQuery>

namespace InformacaoCabimento {

int impContac()
{
    bool numero = false;
    // An empty text fails the conversion too and gives 0, which makes segmentos start at the
    // fourth character.
    const int v = Definicoes::lerTexto(QStringLiteral("IMPFOLHA"), QStringLiteral("ImpContac"), QStringLiteral("1"))
                      .trimmed()
                      .toInt(&numero);
    return numero ? v : 0;
}

std::array<QString, 5> segmentos(const QString& rubrica, int impContac)
{
    // Positions from 1, as the code is laid out: "01.01.01.010101.A".
    auto parte = [&](int de, int n) { return rubrica.mid(de - 1, n); };
    // "02.03.04.050607.B" gives 02, 03, 04, 050607 and B here; with another setting it gives 03,
    // 04, nothing, 050607 and B.
    if (impContac == 1)
        return {parte(1, 2), parte(4, 2), parte(7, 2), parte(10, 6), parte(17, 2)};
    return {parte(4, 2), parte(7, 2), QString(), parte(10, 6), parte(17, 2)};
}

std::array<QString, 5> chaves(const std::array<QString, 5>& segmentos)
{
    std::array<QString, 5> k;
    k[0] = segmentos[0];
    // An empty segment still adds its dot: 03, 04 and nothing give "03", "03.04" and "03.04.".
    for (std::size_t i = 1; i < k.size(); ++i)
        k[i] = k[i - 1] + u'.' + segmentos[i];
    return k;
}

std::array<Montante, 8> linhas(const Somas& s, Montante valor)
{
    const Montante l2 = s.reforcos - s.abates;
    const Montante l3 = s.inicial + l2;
    const Montante l5 = (s.cativos - valor) + (s.executado - s.pago);
    const Montante l6 = l3 - (s.pago + l5);
    return {s.inicial, l2, l3, s.pago, l5, l6, valor, l6 - valor};
}

std::array<QString, 8> textosLinhas(const std::array<Montante, 8>& valores)
{
    // Lines 2, 3, 4 and 7 (indexes 1, 2, 3, 6) print their magnitude.
    constexpr std::array<bool, 8> semSinal{false, true, true, true, false, false, true, false};
    const EDivNumeros numeros;
    std::array<QString, 8> t;
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = numeros.FDNum(semSinal[i] ? valores[i].abs() : valores[i], 2, 0, 0, QString(), QString());
    return t;
}

std::optional<Pedido> pedidoDoCativo(QSqlDatabase& db, qint64 record)
{
    QSqlQuery q = Sql::executa(
        db, QStringLiteral("SELECT rubrica, observa1, observa2, data, valor FROM movfor WHERE record = ?"), {record});
    if (!q.next())
        return std::nullopt;
    // Filled by position: the SELECT's column order must follow the order of Pedido's fields.
    return Pedido{Sql::texto(q.value(0)), Sql::texto(q.value(1)), Sql::texto(q.value(2)), Sql::texto(q.value(3)),
                  Sql::montante(q.value(4))};
}

Somas somas(QSqlDatabase& db, const QString& rubrica, const QString& ano)
{
    const QString de = ano + QStringLiteral("-01-01");
    const QString ate = ano + QStringLiteral("-12-31");
    Somas s;
    // These three take no dates; the year's window narrows only the paid, committed and executed
    // sums below.
    s.inicial = OrcamentoConta(db, rubrica, QStringLiteral("I"), QString());
    s.reforcos = OrcamentoConta(db, rubrica, QStringLiteral("R"), QString());
    s.abates = OrcamentoConta(db, rubrica, QStringLiteral("A"), QString());
    s.pago = PagoRubrica(db, rubrica, de, ate, QString());
    s.cativos = CativosRubrica(db, rubrica, de, ate, QString());
    s.executado = DespesaRubrica(db, rubrica, de, ate, QString());
    return s;
}

Conteudo le(QSqlDatabase& db, const Pedido& pedido, const QString& ano)
{
    return le(db, pedido, ano, impContac());
}

Conteudo le(QSqlDatabase& db, const Pedido& pedido, const QString& ano, int impContac)
{
    Conteudo c;
    if (const std::optional<QSqlRecord> r = Configuracao::registo(db)) {
        for (std::size_t i = 0; i < c.cabecalhos.size(); ++i)
            c.cabecalhos[i] = Sql::texto(r->value(QStringLiteral("Cab%1").arg(i + 1)));
    }
    c.ano = ano;
    c.segmentos = segmentos(pedido.rubrica, impContac);
    const std::array<QString, 5> k = chaves(c.segmentos);
    for (std::size_t i = 0; i < k.size(); ++i)
        c.titulos[i] =
            Sql::texto(Sql::valor(db, QStringLiteral("SELECT TITULO FROM plano WHERE CODIGO = ? LIMIT 1"), {k[i]}));
    c.iniciativa = pedido.iniciativa;
    c.numeroInformacao = pedido.numeroInformacao;
    c.data = pedido.data;
    c.valores = linhas(somas(db, pedido.rubrica, ano), pedido.valor);
    c.linhas = textosLinhas(c.valores);
    return c;
}

} // namespace InformacaoCabimento
