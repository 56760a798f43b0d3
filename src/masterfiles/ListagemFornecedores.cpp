/*
 * Builds the supplier listing from two reads: fornecedor, filtered and kept in memory, then
 * familias, where each family listed collects its suppliers. The grouping is held as positions in
 * one vector; they grow in reading order, so they also carry the name or code order. A supplier
 * with a Null family stands under each family listed, while one whose family is not in familias
 * appears nowhere. The supplier read must come first, as the second callback uses the containers
 * it fills.
 */
#include "masterfiles/ListagemFornecedores.h"

#include "core/Dialecto.h"
#include "core/InstrucaoDirecta.h"

#include <QHash>

namespace ListagemFornecedores {

namespace {

    // Keeps Null apart from an empty text, since both the filters and the blanks printed depend on
    // the difference.
    std::optional<QString> campo(const InstrucaoDirecta& q, int i)
    {
        if (q.nulo(i))
            return std::nullopt;
        return q.texto(i);
    }

    // Only Null becomes blanks; an empty or short text is returned as it is, not padded to the
    // width.
    QString ouBrancos(const std::optional<QString>& v, int brancos)
    {
        return v ? *v : QString(brancos, u' ');
    }

} // namespace

bool passa(const std::optional<QString>& campo, const std::optional<QString>& filtro)
{
    if (!filtro || !campo)
        return true;
    return campo->trimmed() == filtro->trimmed();
}

Resultado calcula(QSqlDatabase& db, const Filtro& filtro)
{
    Resultado r;
    // Each supplier that passes the filters once, in the listing's order;
    // its family decides under which headings it stands.
    std::vector<Fornecedor> fornecedores;
    QHash<QString, std::vector<std::size_t>> porFamilia;
    std::vector<std::size_t> semFamilia; // Null family: under every family
    bool algum = false;
    // The postal code is a field a year an earlier release made lacks until
    // its upgrade: there it reads as Null, which every filter passes.
    const QString codPost = Dialecto::de(db).campoSeExiste(db, QStringLiteral("fornecedor"),
                                                           QStringLiteral("fornecedor"), QStringLiteral("CodPost"));
    const QString sql = QStringLiteral("SELECT CODIGO, NOME, INTERNO, CONTRIBUINTE, TELEFONE, FAX, NIB, BANCO, "
                                       "FAMILIA, %1, SITUACAO FROM fornecedor ORDER BY %2")
                            .arg(codPost, filtro.numerica ? QStringLiteral("CODIGO") : QStringLiteral("NOME"));
    // The whole file, read on the engine's handle.
    InstrucaoDirecta::percorre(db, sql, {}, [&](const InstrucaoDirecta& q) {
        // Set before any filter, so that semFornecedores tells of an empty table and not of a
        // selection that leaves nobody.
        algum = true;
        const bool interno = q.inteiro(2) != 0;
        if ((filtro.tipo == Tipo::Interno && !interno) || (filtro.tipo == Tipo::Externo && interno))
            return;
        const std::optional<QString> banco = campo(q, 7);
        if (!passa(banco, filtro.banco) || !passa(campo(q, 9), filtro.codPostal) ||
            !passa(campo(q, 10), filtro.situacao))
            return;
        const std::optional<QString> familia = campo(q, 8);
        // The size taken before the push_back below is the position this supplier is about to
        // have.
        if (familia)
            porFamilia[familia->trimmed()].push_back(fornecedores.size());
        else
            semFamilia.push_back(fornecedores.size());
        fornecedores.push_back({q.texto(0), ouBrancos(campo(q, 1), 50), interno, ouBrancos(campo(q, 3), 12),
                                ouBrancos(campo(q, 4), 12), ouBrancos(campo(q, 5), 12), q.texto(6).trimmed(),
                                ouBrancos(banco, 5)});
    });
    r.semFornecedores = !algum;
    if (!algum)
        return r;
    const QString pedida = filtro.familia.trimmed();
    const QString familias = QStringLiteral("SELECT CODIGO, DESCRICAO FROM familias ORDER BY CODIGO");
    InstrucaoDirecta::percorre(db, familias, {}, [&](const InstrucaoDirecta& q) {
        const std::optional<QString> codigo = campo(q, 0);
        const QString chave = codigo ? codigo->trimmed() : QString();
        // A Null code has the empty key here, so a request for a blank family selects that row
        // too.
        if (!filtro.todasFamilias && chave != pedida)
            return;
        Familia f;
        f.codigo = ouBrancos(codigo, 3);
        f.descricao = ouBrancos(campo(q, 1), 30);
        f.cabecalho = filtro.todasFamilias && filtro.subdivisao;
        // The family's own suppliers and those of no family, in the order
        // they were read.
        static const std::vector<std::size_t> nenhum;
        // A Null code does not look in the map: under the empty key it would collect the suppliers
        // whose family is stored as blanks, which are not the same as those with none.
        const auto proprio = codigo ? porFamilia.constFind(chave) : porFamilia.constEnd();
        const std::vector<std::size_t>& a = proprio != porFamilia.constEnd() ? *proprio : nenhum;
        std::size_t i = 0, j = 0;
        f.fornecedores.reserve(a.size() + semFamilia.size());
        // Merges two ascending lists of positions: own suppliers 0 and 3 with familyless ones 1
        // and 4 come out as 0, 1, 3, 4. A position is in one list only, so there are no ties.
        while (i < a.size() || j < semFamilia.size()) {
            if (j == semFamilia.size() || (i < a.size() && a[i] < semFamilia[j]))
                f.fornecedores.push_back(fornecedores[a[i++]]);
            else
                f.fornecedores.push_back(fornecedores[semFamilia[j++]]);
        }
        r.familias.push_back(std::move(f));
    });
    return r;
}

} // namespace ListagemFornecedores
