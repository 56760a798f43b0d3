#include "core/RegistoCarregado.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/Sql.h"
#include "core/ValorNumerico.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QStringList>

#include <stdexcept>
#include <utility>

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
// meanwhile at another connection) is none the user saw: only what he typed
// there is written.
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

// Whether a value holds nothing a clerk typed: what a window sends for a
// field left untouched (no text or a blank one, 0, a box unticked), which
// reads as a Null of the column reads. The value alone cannot tell those
// apart from a 0, a blank or an unticked box the clerk typed on purpose:
// such a value is taken for untouched too.
bool semValor(const QVariant& valor)
{
    // An amount as its count.
    const QVariant v = Sql::paraLigar(valor);
    switch (tipoNumero(v)) {
    case TipoNumero::Inteiro:
        return v.toLongLong() == 0;
    case TipoNumero::Real:
        return qIsNull(v.toDouble());
    case TipoNumero::Montante:
    case TipoNumero::Nenhum:
        break;
    }
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().trimmed().isEmpty();
    case QMetaType::QByteArray:
        return v.toByteArray().isEmpty();
    case QMetaType::Bool:
        return !v.toBool();
    default:
        return v.isNull();
    }
}

// The refusal of fields a clerk filled that the year lacks.
ErroBD faltamCampos(const QString& tabela, const QStringList& campos)
{
    const QString nomes = campos.size() == 1
        ? campos.first()
        : campos.mid(0, campos.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + campos.last();
    const QString texto = campos.size() == 1
        ? QStringLiteral("O campo %1 (tabela %2) foi preenchido, mas este ano, feito por uma versão anterior do "
                         "programa, não o tem.")
        : QStringLiteral("Os campos %1 (tabela %2) foram preenchidos, mas este ano, feito por uma versão anterior "
                         "do programa, não os tem.");
    return ErroBD(ErroBD::BaseDesactualizada,
                  texto.arg(nomes, tabela) + u' ' + ErroBD::textoActualizacao() + QStringLiteral(" e grave de novo."))
        .marcaDetalheVisivel();
}

} // namespace

RegistoCarregado::RegistoCarregado(QString tabela, QVariantMap chave, QSqlRecord registo, bool lidoNaGravacao)
    : tabela_(std::move(tabela)), chave_(std::move(chave)), registo_(std::move(registo)),
      relidoNaGravacao_(lidoNaGravacao)
{
    if (lidoNaGravacao)
        relido_ = registo_;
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
    return RegistoCarregado(tabela, chave, registo, true);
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
    // A save's own: until its rows come, the columns are those known before.
    relidoNaGravacao_ = false;
    pendentes_.clear();
    juntas.junta(sql, valores, [&linhas](const InstrucaoDirecta& q) { linhas << q.registo(); });
}

RegistoCarregado::Estado RegistoCarregado::estado(const QList<QSqlRecord>& r) const
{
    if (r.isEmpty())
        return Estado::Desaparecido;
    if (r.size() > 1)
        return Estado::Alterado;
    relido_ = r.first();
    relidoNaGravacao_ = true;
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
    const QStringList pendentes = std::exchange(pendentes_, {});
    switch (estado(linhas)) {
    case Estado::Igual:
        break;
    // The locking message alone would not say why: the reason goes with it.
    case Estado::Alterado:
        throw ErroBD(ErroBD::FicheiroBloqueado, QStringLiteral("O registo foi alterado noutro posto depois de lido."))
            .marcaDetalheVisivel();
    case Estado::Desaparecido:
        throw ErroBD(ErroBD::FicheiroBloqueado, QStringLiteral("O registo foi eliminado noutro posto depois de lido."))
            .marcaDetalheVisivel();
    }
    if (pendentes.isEmpty())
        return;
    // The joined write went without them, and the row read again says
    // whether the year has them: nothing of the save may stand either way.
    QStringList faltam;
    for (const QString& campo : pendentes)
        if (!relido_.contains(campo))
            faltam << campo;
    if (!faltam.isEmpty())
        throw faltamCampos(tabela_, faltam);
    throw ErroBD(ErroBD::ChamadaInvalida,
                 QStringLiteral("A base de dados foi actualizada depois de o registo ser lido: grave de novo."))
        .marcaRepetir();
}

QString RegistoCarregado::actualizacaoSql(const QVariantMap& campos, bool actuais, QVariantList& valores) const
{
    QStringList atribuicoes;
    QStringList desconhecidos;
    for (auto i = campos.cbegin(); i != campos.cend(); ++i) {
        exigeIdentificador(i.key());
        // A field the loaded row lacked is none the clerk saw stored: only
        // what he typed there is written. What he typed is told by the value
        // alone (semValor): a 0 or an unticked box typed on purpose there is
        // taken for untouched and not written, so the row keeps what the
        // year holds (Null, which reads as 0, where the upgrade just made the
        // field; a value another station saved since, or the upgrade's
        // default, otherwise), and no refusal says so.
        const bool carregado = registo_.contains(i.key());
        if (!carregado && semValor(i.value()))
            continue;
        if (carregado || relido_.contains(i.key())) {
            atribuicoes << i.key() + QStringLiteral(" = ?");
            valores << i.value();
        } else {
            desconhecidos << i.key();
        }
    }
    if (!desconhecidos.isEmpty()) {
        if (actuais)
            throw faltamCampos(tabela_, desconhecidos);
        pendentes_ = desconhecidos;
    }
    if (atribuicoes.isEmpty())
        return {};
    return QStringLiteral("UPDATE ") + tabela_ + QStringLiteral(" SET ") + atribuicoes.join(QStringLiteral(", "))
           + condicao(chave_, valores);
}

void RegistoCarregado::actualiza(QSqlDatabase& db, const QVariantMap& campos) const
{
    if (campos.isEmpty())
        return;
    for (auto i = campos.cbegin(); i != campos.cend(); ++i)
        exigeIdentificador(i.key());
    // The row read again inside the transaction holds the table's columns.
    pendentes_.clear();
    confirma(db);
    QVariantList valores;
    const QString sql = actualizacaoSql(campos, true, valores);
    if (!sql.isEmpty())
        Sql::executa(db, sql, valores);
}

void RegistoCarregado::actualizacao(LeiturasJuntas& juntas, const QVariantMap& campos) const
{
    if (campos.isEmpty())
        return;
    QVariantList valores;
    const QString sql = actualizacaoSql(campos, relidoNaGravacao_, valores);
    if (!sql.isEmpty())
        juntas.junta(sql, valores);
}

void RegistoCarregado::elimina(QSqlDatabase& db) const
{
    confirma(db);
    QVariantList valores;
    const QString onde = condicao(chave_, valores);
    Sql::executa(db, QStringLiteral("DELETE FROM ") + tabela_ + onde, valores);
}
