/*
 * Closes or reopens a payment sheet by walking its lines and rewriting the document each one
 * names. The checks and questions stand apart from the work: executa calls neither recusa nor
 * pergunta, so a caller must do so first. Inside executa one transaction covers the reading of the
 * lines, the state test, the updates and the audit row, and each return before the commit leaves
 * the data as it was. Refusals come back as a Resultado, whose mensagem turns the state into text.
 */
#include "sheets/ProcessamentoFolha.h"

#include "core/EDivDatas.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "core/ValoresSessao.h"

#include <QDate>

#include <vector>

namespace ProcessamentoFolha {

std::optional<QString> recusa(const QString& numero, const QString& dataFolha, int anoAberto)
{
    // A text that is no date gives an invalid QDate, whose year is 0, so it is refused here as
    // well.
    if (EDivDatas::daBD(dataFolha).year() != anoAberto)
        return QStringLiteral("Ano diferente do Ano em aberto !");
    // Trimmed first, so the zero sheet is also recognised with blanks around its number.
    if (numero.trimmed() == QStringLiteral("0000000000"))
        return QStringLiteral("Não pode processar a Folha ZERO");
    return std::nullopt;
}

QString pergunta(Operacao operacao)
{
    return operacao == Operacao::Processa ? QStringLiteral("Confirma o Processamento da Folha Selecionada ?")
                                          : QStringLiteral("Confirma a Eliminação do Processamento da Folha ?");
}

QString tituloPergunta(Operacao operacao)
{
    return operacao == Operacao::Processa ? QStringLiteral("Processar Folha") : QStringLiteral("Eliminar Processamento");
}

// Only DocumentoEmFalta uses tipfact and numfact; executa fills them for that state alone. The
// switch has no default, so a compiler that checks enum switches can point out a new state left
// without a message.
QString Resultado::mensagem() const
{
    switch (estado) {
    case Estado::Feito:
        break;
    case Estado::Bloqueada:
        return QStringLiteral("Ficheiro bloqueado por outro utilizador");
    case Estado::SemLinhas:
        return QStringLiteral("Existem Problemas no Ficheiro de Folhas de Pagamento\n"
                              "Por Favor Tente Recuperar a Base de Dados.");
    case Estado::DocumentoEmFalta:
        return QStringLiteral("Existem Inconsistências da Folha para o Movimento de Fornecedores\na Factura N.º ")
               + tipfact + QStringLiteral(" - ") + numfact
               + QStringLiteral(" existe na folha , mas não existe no Ficheiro de Fornecedores. \n"
                                "Impossivel Continuar o Processamento da Folha");
    }
    return {};
}

namespace {

// What executa needs of a line once the query has ended. datafolha stays a QVariant so that it is
// written to movfor as it was read, with no conversion.
struct LinhaFolha {
    qint64 registo;
    QString fornecedor;
    QString tipfact;
    QString numfact;
    QVariant datafolha;
    bool aberta;
};

} // namespace

Resultado executa(QSqlDatabase& db, const QString& numero, Operacao operacao, const ValoresSessao& sessao)
{
    const bool processa = operacao == Operacao::Processa;
    Resultado r;
    Transacao transacao(db);
    // Read inside the transaction, which holds the write lock: the lines
    // walked are the lines written.
    std::vector<LinhaFolha> linhas;
    // The lines are collected first and written afterwards, so movfolha is not updated while a
    // query is still walking it. The number is trimmed for this search only; folhanum and the
    // audit text take it as given.
    Sql::percorre(db,
                  QStringLiteral("SELECT rowid, fornecedor, tipfact, numfact, datafolha, aberto FROM movfolha "
                                 "WHERE numfolha = ? ORDER BY numfolha, rowid"),
                  {numero.trimmed()}, [&](const QSqlQuery& q) {
                      linhas.push_back({q.value(0).toLongLong(), Sql::texto(q.value(1)), Sql::texto(q.value(2)),
                                        Sql::texto(q.value(3)), q.value(4), Sql::texto(q.value(5)) == u"S"});
                  });
    if (linhas.empty()) {
        r.estado = Resultado::Estado::SemLinhas;
        return r;
    }
    // Another station may have done it since the window read the sheet:
    // done twice, the documents would be written again and audited twice.
    if (linhas.front().aberta != processa) {
        r.estado = Resultado::Estado::Bloqueada;
        return r;
    }
    const QString aberto = processa ? QStringLiteral("N") : QStringLiteral("S");
    for (const LinhaFolha& l : linhas) {
        Sql::executa(db, QStringLiteral("UPDATE movfolha SET aberto = ? WHERE rowid = ?"), {aberto, l.registo});
        // If several movfor rows match, the one with the lowest record is taken, which makes the
        // choice the same for the processing and the undo.
        QSqlQuery d = Sql::executa(db,
                                   QStringLiteral("SELECT record, CativoAutomatico FROM movfor "
                                                  "WHERE tipo = ? AND numero = ? AND fornecedor = ? "
                                                  "ORDER BY record LIMIT 1"),
                                   {l.tipfact, l.numfact, l.fornecedor});
        if (!d.next()) {
            // The guard rolls back every line already changed.
            r.estado = Resultado::Estado::DocumentoEmFalta;
            r.tipfact = l.tipfact;
            r.numfact = l.numfact;
            return r;
        }
        const qint64 registo = d.value(0).toLongLong();
        QString situacao = QStringLiteral("P");
        // The undo cannot restore a remembered state, so it works it out from CativoAutomatico: 1
        // gives "C", anything else "T".
        if (!processa)
            situacao = Sql::inteiro(d.value(1)) == 1 ? QStringLiteral("C") : QStringLiteral("T");
        // The select is ended before its own table is updated.
        d.finish();
        // Two lines naming the same document write it twice, and the datafolha of the later line
        // stays.
        Sql::executa(db, QStringLiteral("UPDATE movfor SET situacao = ?, folhanum = ?, datafolha = ? WHERE record = ?"),
                     {situacao, numero, l.datafolha, registo});
    }
    // The audit row is written before the commit, so it stands or falls with the changes it
    // records.
    if (processa)
        RegistaHistory(db, QStringLiteral("Processamento. Folha N.º") + numero, QStringLiteral("C"), sessao);
    else
        RegistaHistory(db, QStringLiteral("Eliminação Process. Folha N.º") + numero, QStringLiteral("E"), sessao);
    transacao.commit();
    return r;
}

} // namespace ProcessamentoFolha
