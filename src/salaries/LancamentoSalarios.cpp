#include "salaries/LancamentoSalarios.h"

#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "core/ValoresSessao.h"

#include <QSqlQuery>

namespace LancamentoSalarios {

namespace {

const QString Natureza = QStringLiteral("O");

QDate diaGuardado(const QString& data) { return QDate::fromString(data, QStringLiteral("yyyy-MM-dd")); }

Recusa recusa(const char* texto, Campo campo) { return {QString::fromUtf8(texto), campo, false}; }

std::optional<Recusa> recusaCodigo(const VeredictoCodigo& v, Campo campo)
{
    if (v.aceite())
        return std::nullopt;
    return Recusa{v.mensagem, campo, v.resultado == VeredictoCodigo::Resultado::Inexistente};
}

} // namespace

Consulta lista()
{
    return {QStringLiteral("SELECT data, rubrica, centrocusto, valor, situacao, folhanum, datafolha, observa1, "
                           "record FROM movfor WHERE natureza = ? ORDER BY data, rowid"),
            {Natureza}};
}

VeredictoCodigo verificaRubrica(QSqlDatabase& db, const QString& texto)
{
    VeredictoCodigo v = VerificaCodigo::verifica(db, TipoCodigo::Rubrica, texto);
    // Kept in capitals, however it was found.
    v.codigo = v.codigo.toUpper();
    if (v.resultado == VeredictoCodigo::Resultado::Inexistente)
        v.mensagem = QStringLiteral("Conta não encontrada no plano ! ");
    else if (v.resultado == VeredictoCodigo::Resultado::Recusado)
        v.mensagem = QStringLiteral("So pode introduzir o orçamento em contas de movimento ! ");
    return v;
}

VeredictoCodigo verificaCentroCusto(QSqlDatabase& db, const QString& texto)
{
    VeredictoCodigo v = VerificaCodigo::verifica(db, TipoCodigo::CentroCusto, texto);
    if (v.resultado == VeredictoCodigo::Resultado::Inexistente) {
        // An unknown cost centre stays in the field for correction.
        v.resultado = VeredictoCodigo::Resultado::Recusado;
        v.mensagem = QStringLiteral("Codigo não encontrado na tabela ! ");
    }
    return v;
}

std::optional<Recusa> verifica(QSqlDatabase& db, const Movimento& m, const QString& anoAberto)
{
    const QDate dia = diaGuardado(m.data.trimmed());
    if (!dia.isValid())
        return recusa("Data Inválida ! ", Campo::Data);
    if (dia.year() != anoAberto.trimmed().toInt())
        return recusa("Ano diferente do Ano em Aberto ! ", Campo::Data);
    if (m.rubrica.trimmed().isEmpty())
        return recusa("Conta Inválida ! ", Campo::Rubrica);
    if (m.centroCusto.trimmed().isEmpty())
        return recusa("Centro de custo inválido ! ", Campo::CentroCusto);
    if (m.valor.zero())
        return recusa("Não definiu o valor ! ", Campo::Valor);
    // The leave checks may have been passed by (a code typed and the button
    // clicked): both codes are judged again.
    if (auto r = recusaCodigo(verificaRubrica(db, m.rubrica), Campo::Rubrica))
        return r;
    return recusaCodigo(verificaCentroCusto(db, m.centroCusto), Campo::CentroCusto);
}

Resultado regista(QSqlDatabase& db, const Movimento& m, const ValoresSessao& sessao, const QDate& hoje)
{
    Resultado r;
    Transacao t(db);
    // Judged under the write lock: what passes is what is written.
    r.recusa = verifica(db, m, sessao.ano);
    if (r.recusa)
        return r;
    RegistaHistory(db, QStringLiteral("criar Mov.Salários"), QStringLiteral("C"), sessao);
    r.record = Sql::executa(db,
                            QStringLiteral("INSERT INTO movfor (tipo, numero, afecta, natureza, situacao, valor, "
                                           "datalanca, data, utilizador, rubrica, centrocusto, observa1) "
                                           "VALUES ('OR', 'ORDENADOS', 'N', ?, 'A', ?, ?, ?, ?, ?, ?, ?)"),
                            {Natureza, m.valor.paraBD(), hoje.toString(QStringLiteral("yyyy-MM-dd")),
                             m.data.trimmed(), sessao.codUtilizador,
                             VerificaCodigo::normaliza(TipoCodigo::Rubrica, m.rubrica).toUpper(),
                             VerificaCodigo::normaliza(TipoCodigo::CentroCusto, m.centroCusto), m.observa})
                   .lastInsertId()
                   .toLongLong();
    t.commit();
    return r;
}

QString mensagemProcessado() { return QStringLiteral(" Movimento já processado não pode eliminar ! "); }

QString mensagemDesaparecido() { return QStringLiteral("Este registo já não existe: foi eliminado entretanto."); }

QString elimina(QSqlDatabase& db, qint64 record, const ValoresSessao& sessao)
{
    Transacao t(db);
    QSqlQuery q = Sql::executa(
        db, QStringLiteral("SELECT situacao FROM movfor WHERE record = ? AND natureza = ? ORDER BY record LIMIT 1"),
        {record, Natureza});
    if (!q.next())
        return mensagemDesaparecido();
    // A sheet may have taken it since the grid was read.
    if (Sql::texto(q.value(0)) != u"A")
        return mensagemProcessado();
    q.finish();
    RegistaHistory(db, QStringLiteral("Eliminação Mov.Salários"), QStringLiteral("E"), sessao);
    Sql::executa(db, QStringLiteral("DELETE FROM movfor WHERE record = ? AND natureza = ? AND situacao = 'A'"),
                 {record, Natureza});
    t.commit();
    return {};
}

} // namespace LancamentoSalarios
