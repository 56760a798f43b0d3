/*
 * Decides whether a list row may get a receipt, writes that receipt and deletes recorded ones. The
 * checks that need only the row come first and cost no read; the one against recibos is queued in
 * a LeiturasJuntas, and its answer exists only after corre(). verifica uses a batch of its own,
 * while regista repeats the checks inside its transaction and queues there what the insert needs
 * too. elimina reads the receipt again and compares it before deleting.
 */
#include "receipts/EmissaoRecibos.h"

#include "core/Configuracao.h"
#include "core/ErroBD.h"
#include "core/Funcoes.h"
#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "masterfiles/ConsultaFornecedor.h"

#include <QSqlQuery>

#include <algorithm>

namespace EmissaoRecibos {

std::optional<QString> numero(const QString& escrito)
{
    const QString n = escrito.trimmed();
    // Only ASCII 0 to 9 count, where QChar::isDigit would also take other scripts' digits. all_of
    // is true for an empty text, hence the separate isEmpty test; " 42 " gives "0000000042".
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

namespace {

// The checks of a row before its read, in their order.
Recusa verificaLinha(const LancamentoRecibo& linha)
{
    if (linha.valor.negativo())
        return Recusa::Negativo;
    if (!linha.recibo.isEmpty())
        return Recusa::JaListado;
    return Recusa::Nenhuma;
}

// Whether recibos holds the row's receipt, joined to the save's reads.
void juntaRegistado(LeiturasJuntas& juntas, const LancamentoRecibo& linha, bool& registado)
{
    registado = false;
    // Runs when the query returns a row, so registado stays false when there is none. It holds a
    // reference: the caller's flag must outlive the batch's corre().
    const auto marca = [&registado](const InstrucaoDirecta&) { registado = true; };
    if (linha.tesouraria())
        juntas.junta(QStringLiteral("SELECT 1 FROM recibos WHERE fornecedor = ? AND numfolha = ? LIMIT 1"),
                     {linha.fornecedor, linha.folha}, marca);
    else
        juntas.junta(QStringLiteral("SELECT 1 FROM recibos WHERE fornecedor = ? AND numfolha = ? AND rubrica = ? "
                                    "LIMIT 1"),
                     {linha.fornecedor, linha.folha, linha.rubrica}, marca);
}

} // namespace

Recusa verifica(QSqlDatabase& db, const LancamentoRecibo& linha)
{
    if (const Recusa r = verificaLinha(linha); r != Recusa::Nenhuma)
        return r;
    LeiturasJuntas juntas(db);
    bool registado = false;
    juntaRegistado(juntas, linha, registado);
    juntas.corre();
    return registado ? Recusa::JaRegistado : Recusa::Nenhuma;
}

Recusa regista(QSqlDatabase& db, const LancamentoRecibo& linha, const QString& numero,
               const QString& nomeTesouraria)
{
    // Each refusal below returns before the insert is even queued, so nothing has been written by
    // then.
    Transacao t(db, Transacao::Inicio::Junto);
    if (const Recusa r = verificaLinha(linha); r != Recusa::Nenhuma)
        return r;
    // The guard and what the row is written with, in one round trip with the
    // transaction's start; the row and the commit in another.
    LeiturasJuntas juntas(db, t);
    bool registado = false;
    juntaRegistado(juntas, linha, registado);
    std::optional<ConsultaFornecedor::Fornecedor> f;
    // A Treasury row is named by nomeTesouraria, so its batch skips the supplier lookup and f
    // stays empty.
    if (!linha.tesouraria())
        ConsultaFornecedor::procura(juntas, linha.fornecedor, f);
    std::optional<QSqlRecord> configura;
    Configuracao::registo(juntas, configura);
    juntas.corre();
    if (registado)
        return Recusa::JaRegistado;
    const QString nome = linha.tesouraria() ? nomeTesouraria : f ? f->nome : QString();
    const QVariant taxa = configura ? configura->value(QStringLiteral("ConvEuro")) : QVariant();
    // An absent configuration or a Null rate goes into the receipt as Null, not as an amount.
    const QVariant conversao = taxa.isNull() ? QVariant() : Sql::montante(taxa).paraBD();
    LeiturasJuntas escrita(db, t);
    escrita.junta(QStringLiteral("INSERT INTO recibos (numrecibo, fornecedor, numfolha, rubrica, valor, nomefor, "
                                 "ConvEuro) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {numero, linha.fornecedor, linha.folha, linha.rubrica, linha.valor.arredonda(2).paraBD(), nome,
                   conversao});
    escrita.correEConfirma();
    return Recusa::Nenhuma;
}

bool elimina(QSqlDatabase& db, const ReciboRegistado& recibo)
{
    Transacao t(db);
    // The whole record is compared, not just its id, inside the transaction that deletes it;
    // returning or throwing here comes before the delete.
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
