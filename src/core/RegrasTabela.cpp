/*
 * Builds and runs the SQL that lists, creates, changes and deletes rows of whichever table a
 * DescricaoTabela describes. Column and table names are joined into the statement text, so the
 * constructor checks the description's names first; values are bound. The three writes share one
 * order: open a Transacao, write the audit row, write the row, commit last, so an early return or
 * an exception leaves before the commit. Changes and deletions go through RegistoCarregado, which
 * compares the stored row with the one the user saw.
 */
#include "core/RegrasTabela.h"

#include "core/Dialecto.h"
#include "core/NumeroSeguinte.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/TamanhoCampo.h"
#include "core/Transacao.h"

#include <QSqlQuery>
#include <QStringList>

RegrasTabela::RegrasTabela(QSqlDatabase& db, DescricaoTabela descricao, ValoresSessao sessao)
    : db_(db), d_(std::move(descricao)), sessao_(std::move(sessao))
{
    // Every name of the description is joined into statements.
    Sql::exigeIdentificador(d_.tabela);
    Sql::exigeIdentificador(d_.colunaCodigo);
    for (const DescricaoTabela::Campo& c : d_.campos)
        Sql::exigeIdentificador(c.coluna);
    for (const QString& c : d_.ambito)
        Sql::exigeIdentificador(c);
    // Only the first name of each pair, the column in the other table, goes into a statement; the
    // second is a look-up name in the key map that referencia() receives.
    for (const DescricaoTabela::Referencia& r : d_.referencias) {
        Sql::exigeIdentificador(r.tabela);
        for (const auto& coluna : r.colunas)
            Sql::exigeIdentificador(coluna.first);
    }
}

// Ignores case, so a value may arrive under another spelling of the column. The pointer is into
// d_.campos and lives no longer than this object; nullptr when the description has no such column.
const DescricaoTabela::Campo* RegrasTabela::campo(const QString& coluna) const
{
    for (const DescricaoTabela::Campo& c : d_.campos)
        if (c.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Appends to `valores` in the order of the ? marks, which is the map's name order. A null value
// becomes IS NULL, since "= NULL" matches no row: {Codigo: "01", Grupo: null} gives " WHERE Codigo
// = ? AND Grupo IS NULL" with one bound value. An empty map gives no WHERE, hence the whole table.
QString RegrasTabela::onde(const QVariantMap& chave, QVariantList& valores) const
{
    QStringList partes;
    for (auto i = chave.cbegin(); i != chave.cend(); ++i) {
        // These names come from the caller's map, not from the description the constructor
        // checked.
        Sql::exigeIdentificador(i.key());
        if (i.value().isNull()) {
            partes << i.key() + QStringLiteral(" IS NULL");
        } else {
            partes << i.key() + QStringLiteral(" = ?");
            valores << i.value();
        }
    }
    return partes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
}

QString RegrasTabela::textoCodigo(const QVariant& codigo) const { return Sql::texto(codigo).trimmed(); }

QString RegrasTabela::codigoGravado(const QString& codigo) const
{
    const QString aparado = codigo.trimmed();
    return d_.codigoGravado ? d_.codigoGravado(aparado) : aparado;
}

QList<QSqlRecord> RegrasTabela::lista(const QVariantMap& ambito) const
{
    QVariantList valores;
    const QString condicao = onde(ambito, valores);
    QSqlQuery q = Sql::executa(db_,
                               QStringLiteral("SELECT * FROM ") + d_.tabela + condicao + QStringLiteral(" ORDER BY ")
                                   + d_.colunaCodigo,
                               valores);
    QList<QSqlRecord> linhas;
    while (q.next())
        linhas << q.record();
    return linhas;
}

QVariantMap RegrasTabela::chave(const QSqlRecord& linha) const
{
    QVariantMap r{{d_.colunaCodigo, linha.value(d_.colunaCodigo)}};
    for (const QString& coluna : d_.ambito)
        r.insert(coluna, linha.value(coluna));
    return r;
}

std::optional<RegistoCarregado> RegrasTabela::carrega(const QVariantMap& chave) const
{
    return RegistoCarregado::le(db_, d_.tabela, chave);
}

void RegrasTabela::cria(const QVariantMap& valores) const
{
    const QString codigo = textoCodigo(valores.value(d_.colunaCodigo));
    QStringList colunas;
    QVariantList dados;
    for (const DescricaoTabela::Campo& c : d_.campos) {
        if (c.coluna == d_.colunaCodigo) {
            colunas << c.coluna;
            dados << codigoGravado(codigo);
        } else if (valores.contains(c.coluna)) {
            colunas << c.coluna;
            dados << valores.value(c.coluna);
        } else {
            // A column without a value stays out of the INSERT, so the database fills in its
            // default.
            continue;
        }
        // Measured on the value as it will be stored, the code after codigoGravado(), and before
        // the transaction opens.
        TamanhoCampo::verifica(dados.last(), c.tamanho);
    }
    for (const QString& coluna : d_.ambito) {
        colunas << coluna;
        dados << valores.value(coluna);
    }
    // One mark per column: for three, "?, ?, ?, " loses its last two characters and leaves "?, ?,
    // ?".
    const QString marcas = QStringLiteral("?, ").repeated(int(colunas.size())).chopped(2);
    Transacao t(db_);
    RegistaHistory(db_, d_.textoCriacao + codigo, QStringLiteral("C"), sessao_);
    Sql::executa(db_,
                 QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(d_.tabela, colunas.join(QStringLiteral(", ")), marcas),
                 dados);
    t.commit();
}

bool RegrasTabela::altera(const RegistoCarregado& carregado, const QVariantMap& valores) const
{
    QVariantMap campos;
    for (auto i = valores.cbegin(); i != valores.cend(); ++i) {
        const DescricaoTabela::Campo* c = campo(i.key());
        if (!c || c->coluna == d_.colunaCodigo || d_.ambito.contains(c->coluna, Qt::CaseInsensitive))
            continue; // the key of a stored row never changes
        TamanhoCampo::verifica(i.value(), c->tamanho);
        campos.insert(c->coluna, i.value());
    }
    const QString codigo = textoCodigo(valores.contains(d_.colunaCodigo) ? valores.value(d_.colunaCodigo)
                                                                         : carregado.valor(d_.colunaCodigo));
    Transacao t(db_);
    // Asked before actualiza() so that a deleted row is answered with false; a row that is still
    // there but altered makes actualiza() throw, and the audit row goes with the uncommitted
    // transaction.
    if (carregado.estado(db_) == RegistoCarregado::Estado::Desaparecido)
        return false;
    RegistaHistory(db_, d_.textoAlteracao + codigo, QStringLiteral("A"), sessao_);
    carregado.actualiza(db_, campos);
    t.commit();
    return true;
}

int RegrasTabela::referencia(const QVariantMap& chave) const
{
    // A table with its own check uses that alone; the list of references is then not searched.
    if (d_.referenciaPropria)
        return d_.referenciaPropria(db_, chave);
    for (int i = 0; i < d_.referencias.size(); ++i) {
        const DescricaoTabela::Referencia& r = d_.referencias.at(i);
        QStringList partes;
        QVariantList valores;
        for (const auto& [coluna, nossa] : r.colunas) {
            const QString delas =
                r.podemFaltar ? Dialecto::de(db_).campoSeExiste(db_, r.tabela, r.tabela, coluna) : coluna;
            // The trimmed form ignores case and trailing blanks on both sides, so a stored "ab "
            // counts as naming "AB".
            partes << (d_.referenciasAparadas ? QStringLiteral("lower(rtrim(%1)) = lower(rtrim(?))").arg(delas)
                                              : delas + QStringLiteral(" = ?"));
            valores << chave.value(nossa);
        }
        const QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2)")
                                .arg(r.tabela, partes.join(QStringLiteral(" AND ")));
        if (Sql::inteiro(Sql::valor(db_, sql, valores)) != 0)
            return i;
    }
    return -1;
}

RegrasTabela::Eliminacao RegrasTabela::elimina(const QSqlRecord& listada) const
{
    const QVariantMap chave = this->chave(listada);
    const RegistoCarregado linha = RegistoCarregado::listado(d_.tabela, chave, listada);
    Transacao t(db_);
    if (linha.estado(db_) == RegistoCarregado::Estado::Desaparecido)
        return {Eliminacao::Desaparecido};
    // Position 0 is a hit too, hence >= 0. This comes before linha.elimina() compares the columns,
    // so a row both changed and referenced is reported as Referenciado.
    if (const int r = referencia(chave); r >= 0)
        return {Eliminacao::Referenciado, r};
    RegistaHistory(db_, d_.textoEliminacao + textoCodigo(chave.value(d_.colunaCodigo)), QStringLiteral("E"),
                   sessao_);
    linha.elimina(db_);
    t.commit();
    return {Eliminacao::Eliminado};
}

QString RegrasTabela::proximoCodigo(const QVariantMap& ambito) const
{
    const qint64 n = numeroSeguinte(db_, d_.tabela, d_.colunaCodigo, ambito).value_or(1);
    // With three digits, 7 gives "007" and 1234 stays "1234".
    return QString::number(n).rightJustified(d_.digitosCodigo, u'0');
}

bool RegrasTabela::existe(const QVariantMap& chave) const
{
    QVariantMap procura = chave;
    // Replaces the code in the copy with its stored form, so that a code typed with blanks around
    // it finds the row cria() would have made.
    procura.insert(d_.colunaCodigo, codigoGravado(textoCodigo(chave.value(d_.colunaCodigo))));
    QVariantList valores;
    const QString condicao = onde(procura, valores);
    return Sql::inteiro(Sql::valor(
               db_, QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + d_.tabela + condicao + QStringLiteral(")"),
               valores))
           != 0;
}

// `condicao` and `ordem` are joined in as they stand, so they must be SQL the program wrote; what
// the user typed belongs in `valores`, one for each ? and in the same order.
QList<QSqlRecord> RegrasTabela::listaFiltrada(const FiltroTabela& filtro) const
{
    QString sql = QStringLiteral("SELECT * FROM ") + d_.tabela;
    if (!filtro.condicao.isEmpty())
        sql += QStringLiteral(" WHERE ") + filtro.condicao;
    sql += QStringLiteral(" ORDER BY ") + (filtro.ordem.isEmpty() ? d_.colunaCodigo : filtro.ordem);
    QSqlQuery q = Sql::executa(db_, sql, filtro.valores);
    QList<QSqlRecord> linhas;
    while (q.next())
        linhas << q.record();
    return linhas;
}
