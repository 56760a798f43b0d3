#include "requisitions/CativoRequisicao.h"

#include "core/ErroBD.h"
#include "core/LimiteSomas.h"
#include "core/Sql.h"
#include "masterfiles/ConsultaRubrica.h"
#include "tables/ConsultaCentroCusto.h"

#include <QDate>
#include <QSqlQuery>

namespace CativoRequisicao {

namespace {

    constexpr int TamanhoObservacao = 50;

    [[noreturn]] void recusa(const QString& mensagem) { throw ErroBD(ErroBD::ChamadaInvalida, mensagem); }

} // namespace

int mes(const QString& data)
{
    const QDate d = QDate::fromString(data, QStringLiteral("yyyy-MM-dd"));
    if (data.size() != 10 || !d.isValid())
        recusa(QStringLiteral("Data Inválida !"));
    return d.month();
}

qint64 adiciona(QSqlDatabase& db, const Cativo& c, const QString& utilizador)
{
    mes(c.data);
    const auto centro = ConsultaCentroCusto::procura(db, c.centroCusto.trimmed());
    if (!centro)
        recusa(CentroInexistente);
    const auto rubrica = ConsultaRubrica::procura(db, c.rubrica.trimmed());
    if (!rubrica)
        recusa(RubricaInexistente);
    if (!rubrica->movimento())
        recusa(RubricaSemMovimento);
    const QString sql = QStringLiteral("INSERT INTO movfor (tipo, numero, fornecedor, data, afecta, natureza, "
                                       "observa1, observa2, utilizador, centrocusto, rubrica, situacao, valor, "
                                       "datalanca) VALUES ('RE', ?, ?, ?, 'N', 'R', ?, ' ', ?, ?, ?, 'C', ?, ?) "
                                       "RETURNING record");
    const qint64 record = Sql::inteiro(Sql::valor(db, sql,
                                                  {c.numero, c.fornecedor, c.data,
                                                   c.observacao.left(TamanhoObservacao), utilizador, centro->codigo,
                                                   rubrica->codigo, c.valor.paraBD(), c.data}));
    LimiteSomas::verificaRubrica(db, rubrica->codigo);
    return record;
}

} // namespace CativoRequisicao
