#include "core/RegistoCarregado.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/Sql.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QStringList>

#include <stdexcept>

namespace {

void exigeIdentificador(const QString& nome)
{
    if (!Sql::identificadorValido(nome))
        throw std::invalid_argument("nome de tabela ou campo inválido: " + nome.toStdString());
}

// "WHERE a = ? AND b IS NULL" and its values.
QString condicao(const QVariantMap& chave, QVariantList& valores)
{
    if (chave.isEmpty())
        throw std::invalid_argument("registo sem chave");
    QStringList partes;
    for (auto i = chave.cbegin(); i != chave.cend(); ++i) {
        exigeIdentificador(i.key());
        if (i.value().isNull()) {
            partes << i.key() + QStringLiteral(" IS NULL");
        } else {
            partes << i.key() + QStringLiteral(" = ?");
            valores << i.value();
        }
    }
    return QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
}

// The statement of the rows the key picks out, at most two: enough to tell
// one from several.
QString leituraSql(const QString& tabela, const QVariantMap& chave, QVariantList& valores)
{
    exigeIdentificador(tabela);
    return QStringLiteral("SELECT * FROM ") + tabela + condicao(chave, valores) + QStringLiteral(" LIMIT 2");
}

QList<QSqlRecord> linhas(QSqlDatabase& db, const QString& tabela, const QVariantMap& chave)
{
    QVariantList valores;
    const QString sql = leituraSql(tabela, chave, valores);
    QSqlQuery q = Sql::executa(db, sql, valores);
    QList<QSqlRecord> r;
    while (q.next())
        r << q.record();
    return r;
}

bool mesmoValor(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b;
}

// Every column of the loaded or listed record holds the same in the stored
// row. A column the table gained since the load (the schema upgrade, made
// meanwhile at another connection) is none the user saw, and a write of the
// row leaves it as it stands.
bool contem(const QSqlRecord& guardado, const QSqlRecord& carregado)
{
    for (int i = 0; i < carregado.count(); ++i) {
        // Mostly in the same place: a row read whole is in the table's order.
        const QString nome = carregado.fieldName(i);
        const int j = i < guardado.count() && guardado.fieldName(i).compare(nome, Qt::CaseInsensitive) == 0
            ? i
            : guardado.indexOf(nome);
        if (j < 0 || !mesmoValor(guardado.value(j), carregado.value(i)))
            return false;
    }
    return true;
}

} // namespace

RegistoCarregado::RegistoCarregado(QString tabela, QVariantMap chave, QSqlRecord registo)
    : tabela_(std::move(tabela)), chave_(std::move(chave)), registo_(std::move(registo))
{
}

RegistoCarregado RegistoCarregado::listado(const QString& tabela, const QVariantMap& chave, const QSqlRecord& colunas)
{
    exigeIdentificador(tabela);
    QVariantList valores;
    condicao(chave, valores);
    return RegistoCarregado(tabela, chave, colunas);
}

RegistoCarregado RegistoCarregado::lido(const QString& tabela, const QVariantMap& chave, const QSqlRecord& registo)
{
    exigeIdentificador(tabela);
    QVariantList valores;
    condicao(chave, valores);
    return RegistoCarregado(tabela, chave, registo);
}

std::optional<RegistoCarregado> RegistoCarregado::le(QSqlDatabase& db, const QString& tabela,
                                                       const QVariantMap& chave)
{
    const QList<QSqlRecord> r = linhas(db, tabela, chave);
    if (r.isEmpty())
        return std::nullopt;
    if (r.size() > 1)
        throw ErroBD(ErroBD::ChaveDuplicada,
                     QStringLiteral("Há mais de um registo com a mesma chave em %1.").arg(tabela));
    return RegistoCarregado(tabela, chave, r.first());
}

RegistoCarregado::Estado RegistoCarregado::estado(QSqlDatabase& db) const
{
    return estado(linhas(db, tabela_, chave_));
}

void RegistoCarregado::releitura(LeiturasJuntas& juntas, QList<QSqlRecord>& linhas) const
{
    QVariantList valores;
    const QString sql = leituraSql(tabela_, chave_, valores);
    juntas.junta(sql, valores, [&linhas](const InstrucaoDirecta& q) { linhas << q.registo(); });
}

RegistoCarregado::Estado RegistoCarregado::estado(const QList<QSqlRecord>& r) const
{
    if (r.isEmpty())
        return Estado::Desaparecido;
    if (r.size() > 1)
        return Estado::Alterado;
    return contem(r.first(), registo_) ? Estado::Igual : Estado::Alterado;
}

void RegistoCarregado::confirma(QSqlDatabase& db) const
{
    if (!Dialecto::emTransaccao(db))
        throw std::logic_error("RegistoCarregado::confirma fora de uma transacção");
    confirma(linhas(db, tabela_, chave_));
}

void RegistoCarregado::confirma(const QList<QSqlRecord>& linhas) const
{
    switch (estado(linhas)) {
    case Estado::Igual:
        return;
    // The locking message alone would not say why: the reason goes with it.
    case Estado::Alterado:
        throw ErroBD(ErroBD::FicheiroBloqueado, QStringLiteral("O registo foi alterado noutro posto depois de lido."))
            .marcaDetalheVisivel();
    case Estado::Desaparecido:
        throw ErroBD(ErroBD::FicheiroBloqueado, QStringLiteral("O registo foi eliminado noutro posto depois de lido."))
            .marcaDetalheVisivel();
    }
}

QString RegistoCarregado::actualizacaoSql(const QVariantMap& campos, QVariantList& valores) const
{
    QStringList atribuicoes;
    for (auto i = campos.cbegin(); i != campos.cend(); ++i) {
        exigeIdentificador(i.key());
        if (!registo_.contains(i.key()))
            throw std::invalid_argument("campo inexistente em " + tabela_.toStdString() + ": " + i.key().toStdString());
        atribuicoes << i.key() + QStringLiteral(" = ?");
        valores << i.value();
    }
    return QStringLiteral("UPDATE ") + tabela_ + QStringLiteral(" SET ") + atribuicoes.join(QStringLiteral(", "))
           + condicao(chave_, valores);
}

void RegistoCarregado::actualiza(QSqlDatabase& db, const QVariantMap& campos) const
{
    if (campos.isEmpty())
        return;
    QVariantList valores;
    const QString sql = actualizacaoSql(campos, valores);
    confirma(db);
    Sql::executa(db, sql, valores);
}

void RegistoCarregado::actualizacao(LeiturasJuntas& juntas, const QVariantMap& campos) const
{
    if (campos.isEmpty())
        return;
    QVariantList valores;
    const QString sql = actualizacaoSql(campos, valores);
    juntas.junta(sql, valores);
}

void RegistoCarregado::elimina(QSqlDatabase& db) const
{
    confirma(db);
    QVariantList valores;
    const QString onde = condicao(chave_, valores);
    Sql::executa(db, QStringLiteral("DELETE FROM ") + tabela_ + onde, valores);
}
