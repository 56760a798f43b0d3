#include "maps/MapaSubsidios.h"

#include "core/InstrucaoDirecta.h"
#include "core/TextosRepetidos.h"
#include "ledger/Periodo.h"

namespace MapaSubsidios {

namespace {

// A subsidy paid: in a sheet, flagged, dated in the period.
const QString Selecciona = QStringLiteral(
    "SELECT m.rubrica, m.Ilha, m.Concelho, m.Freguesia, m.fornecedor, f.NOME, f.CONTRIBUINTE, i.Descricao, "
    "c.Descricao, g.Descricao, m.EncLegal, m.JOF, m.Finalidade, m.valor, m.folhanum, m.data "
    "FROM movfor m "
    "LEFT JOIN fornecedor f ON f.CODIGO = m.fornecedor "
    "LEFT JOIN Ilhas i ON i.Codigo = m.Ilha "
    "LEFT JOIN Concelhos c ON c.Ilha = m.Ilha AND c.Codigo = m.Concelho "
    "LEFT JOIN Freguesias g ON g.Ilha = m.Ilha AND g.Concelho = m.Concelho AND g.Codigo = m.Freguesia "
    "WHERE length(m.folhanum) > 0 AND m.Subsidio <> 0 AND m.data >= ? AND m.data <= ?");

// The spellings of one code that differ in case stay together, each a
// group of its own.
const QString Ordem = QStringLiteral(
    " ORDER BY m.rubrica, m.rubrica || '', m.Ilha, m.Concelho, m.Freguesia, m.fornecedor, m.data");

bool vazio(const QString& codigo) { return codigo.trimmed().isEmpty(); }

} // namespace

Recusa verifica(const Filtro& f)
{
    if (!f.todosConcelhos && vazio(f.concelho))
        return Recusa::SemConcelho;
    if (!f.todasFreguesias && vazio(f.freguesia))
        return Recusa::SemFreguesia;
    if (!f.todosFornecedores && vazio(f.fornecedor))
        return Recusa::SemFornecedor;
    if (!f.todasRubricas && vazio(f.rubrica))
        return Recusa::SemRubrica;
    return Recusa::Nenhuma;
}

Consulta consulta(const Filtro& f)
{
    Consulta c{Selecciona, {f.dataInicial, f.dataFinal}};
    // A municipality is one of its island, a parish one of both: each
    // clause names what it depends on again.
    if (!f.todasIlhas) {
        c.sql += QStringLiteral(" AND m.Ilha = ?");
        c.valores << f.ilha;
    }
    if (!f.todosConcelhos) {
        c.sql += QStringLiteral(" AND m.Ilha = ? AND m.Concelho = ?");
        c.valores << f.ilha << f.concelho;
    }
    if (!f.todasFreguesias) {
        c.sql += QStringLiteral(" AND m.Ilha = ? AND m.Concelho = ? AND m.Freguesia = ?");
        c.valores << f.ilha << f.concelho << f.freguesia;
    }
    if (!f.todosFornecedores) {
        c.sql += QStringLiteral(" AND m.fornecedor = ?");
        c.valores << f.fornecedor;
    }
    if (!f.todasRubricas) {
        c.sql += QStringLiteral(" AND m.rubrica = ?");
        c.valores << f.rubrica;
    }
    c.sql += Ordem;
    return c;
}

std::vector<Linha> calcula(QSqlDatabase& db, const Filtro& filtro)
{
    const Consulta c = consulta(filtro);
    std::vector<Linha> linhas;
    // Bounds that are no days take nothing; a stored date that is none is
    // left out.
    Periodo periodo(filtro.dataInicial, filtro.dataFinal);
    if (!Periodo::eData(filtro.dataInicial) || !Periodo::eData(filtro.dataFinal))
        return linhas;
    // On the engine's handle; the codes, the names of places and suppliers
    // and the sheet numbers repeat from row to row, each made once and
    // shared.
    TextosRepetidos textos;
    InstrucaoDirecta::percorre(db, c.sql, c.valores, [&](const InstrucaoDirecta& q) {
        const QString data = textos(q, 15);
        if (!periodo.contem(data))
            return;
        Linha l;
        l.rubrica = textos(q, 0);
        l.ilha = textos(q, 1);
        l.concelho = textos(q, 2);
        l.freguesia = textos(q, 3);
        l.fornecedor = textos(q, 4);
        l.nome = textos(q, 5);
        l.contribuinte = textos(q, 6);
        l.nomeIlha = textos(q, 7);
        l.nomeConcelho = textos(q, 8);
        l.nomeFreguesia = textos(q, 9);
        l.encLegal = q.texto(10);
        l.jof = q.texto(11);
        l.finalidade = q.texto(12);
        l.valor = q.montante(13);
        l.folhaNum = textos(q, 14);
        linhas.push_back(std::move(l));
    });
    return linhas;
}

QString textoLocal(const Linha& l, const Locais& janela)
{
    const QString separador = QStringLiteral(" - ");
    const QString todos = l.nomeIlha + separador + l.nomeConcelho + separador + l.nomeFreguesia;
    if (!janela.freguesia.isEmpty())
        return todos;
    if (!janela.concelho.isEmpty())
        return l.nomeIlha + separador + l.nomeConcelho;
    if (!janela.ilha.isEmpty())
        return l.nomeIlha;
    return todos;
}

PartesRubrica partes(const QString& rubrica)
{
    return {rubrica.mid(0, 2), rubrica.mid(3, 5), rubrica.mid(9, 6), rubrica.mid(3, 2)};
}

std::vector<Grupo> agrupa(const std::vector<Linha>& linhas)
{
    std::vector<Grupo> grupos;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (grupos.empty() || linhas[i].rubrica != grupos.back().rubrica)
            grupos.push_back({linhas[i].rubrica, i, i, {}});
        Grupo& g = grupos.back();
        g.fim = i + 1;
        g.total += linhas[i].valor;
    }
    return grupos;
}

} // namespace MapaSubsidios
