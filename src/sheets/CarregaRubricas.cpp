#include "sheets/CarregaRubricas.h"

#include "core/Dialecto.h"
#include "core/SinalAfecta.h"
#include "core/Sql.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace {

// Lookups in the chart, the supplier file and the postal codes find a code
// whatever its case, as the tables compare codes.
QString chave(const QString& codigo) { return codigo.toUpper(); }

struct Fornecedor {
    QString codigo, nome, morada, local, codpost, banco, contribuinte, nib;
    bool interno = false;
};

struct Tabelas {
    QHash<QString, CSubConta> plano;
    QHash<QString, Fornecedor> fornecedores;
    QHash<QString, QString> postais;

    // The code a line's supplier goes by in the tree: the file's, or the
    // line's own when the file lacks it.
    QString codigoFornecedor(const QString& codigoLinha) const
    {
        const auto f = fornecedores.constFind(chave(codigoLinha));
        return f == fornecedores.cend() ? codigoLinha : f->codigo;
    }
};

Tabelas carregaTabelas(QSqlDatabase& db)
{
    // Each statement read to its end and given back before the next runs: a
    // server's connection reads one statement's rows at a time.
    Tabelas t;
    Sql::percorre(db, QStringLiteral("SELECT codigo, titulo FROM plano ORDER BY codigo, rowid"), {},
                  [&t](const QSqlQuery& q) {
                      const QString codigo = Sql::texto(q.value(0));
                      if (!t.plano.contains(chave(codigo)))
                          t.plano.insert(chave(codigo), {codigo, Sql::texto(q.value(1))});
                  });
    // The postal code is a field a year an earlier release made lacks until
    // its upgrade: the suppliers are read there without it.
    const QString codPost = Dialecto::de(db).campoSeExiste(db, QStringLiteral("fornecedor"),
                                                           QStringLiteral("fornecedor"), QStringLiteral("codpost"));
    Sql::percorre(db,
                  QStringLiteral("SELECT codigo, nome, morada, local, %1, banco, contribuinte, NIB, "
                                 "interno FROM fornecedor ORDER BY codigo, rowid")
                      .arg(codPost),
                  {}, [&t](const QSqlQuery& q) {
                      Fornecedor f{Sql::texto(q.value(0)), Sql::texto(q.value(1)), Sql::texto(q.value(2)),
                                   Sql::texto(q.value(3)), Sql::texto(q.value(4)), Sql::texto(q.value(5)),
                                   Sql::texto(q.value(6)), Sql::texto(q.value(7)), Sql::sim(q.value(8))};
                      if (!t.fornecedores.contains(chave(f.codigo)))
                          t.fornecedores.insert(chave(f.codigo), f);
                  });
    Sql::percorre(db, QStringLiteral("SELECT codigo, descricao FROM tabpostal ORDER BY rowid"), {},
                  [&t](const QSqlQuery& q) {
                      const QString codigo = Sql::texto(q.value(0));
                      if (!t.postais.contains(chave(codigo)))
                          t.postais.insert(chave(codigo), Sql::texto(q.value(1)));
                  });
    return t;
}

void adicionaRubricas(QSqlDatabase& db, const QString& numFolha, const Tabelas& t, CCRubricas& arvore)
{
    // Grouped on the exact code, so that every line finds its heading by it
    // (a text joined to the code has lost the column's rule of case).
    QSqlQuery q = Sql::executa(db, QStringLiteral("SELECT m.conta || '', p.titulo FROM movfolha m "
                                                  "LEFT JOIN plano p ON p.codigo = m.conta WHERE m.numfolha = ? "
                                                  "GROUP BY m.conta || '', p.titulo "
                                                  "ORDER BY lower(m.conta || ''), m.conta || ''"),
                               {numFolha});
    while (q.next()) {
        CRubricas& r = arvore.Add(Sql::texto(q.value(0)), Sql::texto(q.value(1)));
        for (int n = int(r.Conta.size()) - 1; n >= 1; --n) {
            const auto pai = t.plano.constFind(chave(r.Conta.left(n)));
            if (pai != t.plano.cend())
                r.CCSubContas.Add(pai->Codigo, pai->Titulo);
        }
        r.CCSubContas.Sort();
    }
}

void adicionaFornecedores(QSqlDatabase& db, const QString& numFolha, const Tabelas& t, CCRubricas& arvore)
{
    QSqlQuery q = Sql::executa(
        db, QStringLiteral("SELECT conta, fornecedor FROM movfolha WHERE numfolha = ? ORDER BY conta, rowid"),
        {numFolha});
    while (q.next()) {
        const int rubrica = arvore.FindRub(Sql::texto(q.value(0)));
        if (rubrica < 1)
            continue;
        CCFornecedores& fornecedores = arvore.Item(rubrica).CCFornecedores;
        const QString codigoLinha = Sql::texto(q.value(1));
        const auto f = t.fornecedores.constFind(chave(codigoLinha));
        if (f == t.fornecedores.cend()) {
            // Not in the supplier file: the line's code keeps its documents with it.
            if (fornecedores.FindFor(codigoLinha) == -1)
                fornecedores.Add(codigoLinha, {}, {}, {}, {}, {}, {}, {}, false);
            continue;
        }
        if (fornecedores.FindFor(f->codigo) != -1)
            continue;
        const auto postal = t.postais.constFind(chave(f->codpost));
        const QString codPost = postal == t.postais.cend() ? f->codpost : f->codpost + u' ' + *postal;
        fornecedores.Add(f->codigo, f->nome, f->morada, f->local, codPost, f->nib.trimmed() + u'/' + f->banco,
                         f->contribuinte, {}, f->interno);
    }
}

void adicionaDocumentos(QSqlDatabase& db, const QString& numFolha, const Tabelas& t, CCRubricas& arvore)
{
    QSqlQuery q = Sql::executa(db, QStringLiteral("SELECT conta, fornecedor, datafact, afecta, Portaria, numfact, "
                                                  "valor, descv FROM movfolha WHERE numfolha = ? "
                                                  "ORDER BY datafact, rowid"),
                               {numFolha});
    while (q.next()) {
        const int rubrica = arvore.FindRub(Sql::texto(q.value(0)));
        if (rubrica < 1)
            continue;
        CCFornecedores& fornecedores = arvore.Item(rubrica).CCFornecedores;
        const int fornecedor = fornecedores.FindFor(t.codigoFornecedor(Sql::texto(q.value(1))));
        if (fornecedor < 1)
            continue;
        // Every line but a "-" one adds, "N" included.
        const int sinal = sinalAfecta(Sql::texto(q.value(3)), 1);
        const QString numero = Sql::sim(q.value(4)) ? QStringLiteral("Portaria") : Sql::texto(q.value(5));
        const Montante valDesc = Sql::montante(q.value(7)) * sinal;
        fornecedores.Item(fornecedor).CCFacturas.Add(numero, Sql::texto(q.value(2)), Sql::montante(q.value(6)) * sinal,
                                                     !valDesc.zero(), valDesc);
    }
}

// Each parent heading stays above the first heading that holds it.
void retiraPaisRepetidos(CCRubricas& arvore)
{
    QSet<QString> vistos;
    for (CRubricas& r : arvore) {
        for (int i = 1; i <= r.CCSubContas.Count();) {
            if (vistos.contains(r.CCSubContas.Item(i).Codigo.trimmed()))
                r.CCSubContas.Remove(i);
            else
                ++i;
        }
        for (const CSubConta& s : r.CCSubContas)
            vistos.insert(s.Codigo.trimmed());
    }
}

} // namespace

CCRubricas CarregaRubricas(QSqlDatabase& db, const QString& numFolha)
{
    const Tabelas tabelas = carregaTabelas(db);
    CCRubricas arvore;
    adicionaRubricas(db, numFolha, tabelas, arvore);
    adicionaFornecedores(db, numFolha, tabelas, arvore);
    adicionaDocumentos(db, numFolha, tabelas, arvore);
    for (CRubricas& r : arvore) {
        for (CFornecedores& f : r.CCFornecedores) {
            f.CCFacturas.Sort();
            f.FacturaAntiga = f.CCFacturas.Count() ? f.CCFacturas.Item(1).Data : QString();
        }
        r.CCFornecedores.Sort();
    }
    retiraPaisRepetidos(arvore);
    return arvore;
}
