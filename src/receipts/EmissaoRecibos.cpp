#include "receipts/EmissaoRecibos.h"

#include "core/Configuracao.h"
#include "core/ErroBD.h"
#include "core/Funcoes.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "masterfiles/ConsultaFornecedor.h"

#include <QSqlQuery>

#include <algorithm>

namespace EmissaoRecibos {

std::optional<QString> numero(const QString& escrito)
{
    const QString n = escrito.trimmed();
    const bool digitos = std::all_of(n.cbegin(), n.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (n.isEmpty() || !digitos)
        return std::nullopt;
    return PreencheEsquerda(n, 10);
}

QString mensagem(Recusa recusa)
{
    switch (recusa) {
    case Recusa::Nenhuma:
        break;
    case Recusa::Negativo:
        return QStringLiteral("Não pode Fazer Recibos de Valores Negativos");
    case Recusa::JaListado:
        return QStringLiteral("Já existe um  Recibo para este Fornecedor ");
    case Recusa::JaRegistado:
        return QStringLiteral("Já existe um Recibo para este Item !");
    }
    return {};
}

Recusa verifica(QSqlDatabase& db, const LancamentoRecibo& linha)
{
    if (linha.valor.negativo())
        return Recusa::Negativo;
    if (!linha.recibo.isEmpty())
        return Recusa::JaListado;
    QSqlQuery q = linha.tesouraria()
                      ? Sql::executa(db, QStringLiteral("SELECT 1 FROM recibos WHERE fornecedor = ? AND numfolha = ? "
                                                        "LIMIT 1"),
                                     {linha.fornecedor, linha.folha})
                      : Sql::executa(db, QStringLiteral("SELECT 1 FROM recibos WHERE fornecedor = ? AND numfolha = ? "
                                                        "AND rubrica = ? LIMIT 1"),
                                     {linha.fornecedor, linha.folha, linha.rubrica});
    return q.next() ? Recusa::JaRegistado : Recusa::Nenhuma;
}

Recusa regista(QSqlDatabase& db, const LancamentoRecibo& linha, const QString& numero,
               const QString& nomeTesouraria)
{
    Transacao t(db);
    if (const Recusa r = verifica(db, linha); r != Recusa::Nenhuma)
        return r;
    QString nome = nomeTesouraria;
    if (!linha.tesouraria()) {
        const auto f = ConsultaFornecedor::procura(db, linha.fornecedor);
        nome = f ? f->nome : QString();
    }
    const auto configura = Configuracao::registo(db);
    const QVariant taxa = configura ? configura->value(QStringLiteral("ConvEuro")) : QVariant();
    const QVariant conversao = taxa.isNull() ? QVariant() : Sql::montante(taxa).paraBD();
    Sql::executa(db,
                 QStringLiteral("INSERT INTO recibos (numrecibo, fornecedor, numfolha, rubrica, valor, nomefor, "
                                "ConvEuro) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {numero, linha.fornecedor, linha.folha, linha.rubrica, linha.valor.arredonda(2).paraBD(), nome,
                  conversao});
    t.commit();
    return Recusa::Nenhuma;
}

bool elimina(QSqlDatabase& db, const ReciboRegistado& recibo)
{
    Transacao t(db);
    const std::optional<ReciboRegistado> actual = RecibosRegistados::porId(db, recibo.id);
    if (!actual)
        return false;
    if (*actual != recibo)
        throw ErroBD(ErroBD::FicheiroBloqueado, QStringLiteral("recibos"));
    Sql::executa(db, QStringLiteral("DELETE FROM recibos WHERE rowid = ?"), {recibo.id});
    t.commit();
    return true;
}

} // namespace EmissaoRecibos
