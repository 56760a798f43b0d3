/*
 * Fills a year's database with linked example rows for 2026 and gives the tests the codes to look
 * for in them. preencheAnoExemplo writes everything in one transaction: lookup tables first, then
 * the budget, the suppliers, and the documents, sheets and receipts that refer to them. The links
 * are plain codes repeated in the SQL, so a code changed in one statement has to change in the
 * others, and in codigosAnoExemplo and valoresAnoExemplo where they carry it.
 */
#include "AnoExemplo.h"

#include "core/Montante.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QVariant>

namespace {

// The text must be an amount deTexto accepts, with a point before the decimals, as its result is
// dereferenced straight away.
QVariant euros(const char* texto) { return Montante::deTexto(QString::fromLatin1(texto))->paraBD(); }

// A description filled to the most its field holds.
QString cheia(const char* texto, int tamanho)
{
    QString r = QString::fromUtf8(texto);
    // Each turn adds nine characters, so the text usually runs past the size and is cut below:
    // "Activo" for 50 grows from 6 to 51.
    while (r.size() < tamanho)
        r += QStringLiteral(" e Outros");
    // A cut that falls just after a word leaves a space at the end, which would not show; it is
    // trimmed and an x takes its place. "Material de Escritório" for 50 is such a case: 22 + 27 =
    // 49 characters, then the space.
    return r.left(tamanho).trimmed().leftJustified(tamanho, u'x');
}

} // namespace

QStringList codigosAnoExemplo()
{
    // Short codes that the rows also use, such as 'FA' or 'EUR', are not in this list.
    return {QStringLiteral("01.01.01.010101.A"), QStringLiteral("01.01.01.010102.B"), QStringLiteral("00000123"),
            QStringLiteral("00004567"), QStringLiteral("0000000001"), QStringLiteral("0000000123"),
            QStringLiteral("0000000012"), QStringLiteral("0000000045"), QStringLiteral("2026/0000123"),
            QStringLiteral("2026/0000124"), QStringLiteral("000000000987"), QStringLiteral("CC001"),
            QStringLiteral("OFI02"), QStringLiteral("00035"), QStringLiteral("00018"), QStringLiteral("9500-123"),
            QStringLiteral("9700-045")};
}

QVariantMap valoresAnoExemplo()
{
    // Both values exist in the rows below, the heading in plano and the cost centre in
    // centrocusto.
    return {{QStringLiteral("LCConta"), QStringLiteral("01.01.01.010101.A")},
            {QStringLiteral("LCCusto"), QStringLiteral("CC001")}};
}

void preencheAnoExemplo(QSqlDatabase& db)
{
    // The values of v take the question marks in order, across all the rows of a statement.
    auto x = [&db](const char* sql, const QVariantList& v = {}) { Sql::executa(db, QString::fromUtf8(sql), v); };
    // One commit for the whole year, not one a statement.
    Transacao t(db);

    // User '01' is the one named in the movements below; '02' has none.
    x("INSERT INTO utilizadores (Codigo, Nome, Password, BasePlano, activabase, acessos) VALUES "
      "('01', 'MARIA DA CONCEIÇÃO', '', '', '0', ''), ('02', 'ANTÓNIO MANUEL', '', '', '0', '')");
    // As in most of the lookup tables here, one row has its description filled to the limit and
    // another has a short one.
    x("INSERT INTO bancos (CODIGO, DESCRICAO, OBSERVA1, OBSERVA2) VALUES "
      "('00035', ?, ?, ''), ('00018', 'Banco Comercial', '', '')",
      {cheia("Caixa Geral de Depósitos", 50), cheia("Agência da Avenida", 70)});
    x("INSERT INTO familias (CODIGO, DESCRICAO) VALUES ('001', ?), ('002', 'Combustíveis')",
      {cheia("Material de Escritório", 50)});
    // Situation 'B' is the blocked one, and no supplier below is in it.
    x("INSERT INTO situacoes (CODIGO, DESCRICAO, BLOQUEADO, MSGBLOQ) VALUES "
      "('A', ?, 0, ''), ('B', 'Bloqueado', 1, 'Dívidas ao Estado')",
      {cheia("Activo", 50)});
    x("INSERT INTO centrocusto (CODIGO, DESCRICAO, OBSERVA) VALUES ('CC001', ?, ''), ('OFI02', 'Oficinas e Armazém', '')",
      {cheia("Serviços Centrais", 50)});
    // The sign given to 'FA' and 'NC' here is repeated in the afecta column of their documents in
    // movfor.
    x("INSERT INTO tiposmov (CODIGO, DESCRICAO, AFECTAFOR) VALUES "
      "('FA', ?, '+'), ('NC', 'Nota de Crédito', '-'), ('ND', 'Nota de Débito', '+')",
      {cheia("Factura", 50)});
    x("INSERT INTO cambios (CODIGO, DESCRICAO, VALOR) VALUES ('EUR', 'Euro', ?), ('USD', ?, ?)",
      {euros("1"), cheia("Dólar Americano", 50), euros("0.9234")});
    x("INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES ('9500-123', ?), ('9700-045', 'ANGRA')",
      {cheia("PONTA DELGADA", 30)});
    x("INSERT INTO Ilhas (Codigo, Descricao) VALUES ('0001', ?), ('0002', 'Terceira')", {cheia("São Miguel", 80)});
    // The place codes form a chain: this row names island '0001', and the parish below names both
    // that island and '0101'.
    x("INSERT INTO Concelhos (Codigo, Ilha, Descricao) VALUES ('0101', '0001', ?)", {cheia("Ponta Delgada", 80)});
    x("INSERT INTO Freguesias (Codigo, Ilha, Concelho, Descricao) VALUES ('0001', '0001', '0101', ?)",
      {cheia("São Pedro", 80)});
    x("INSERT INTO Tabiva (Taxa) VALUES (?), (?)", {euros("16"), euros("22")});

    // Only the two 'M' accounts carry amounts, and only they are used by the rows that follow.
    // EXECUTADA is a set figure, not a sum of the documents below.
    x("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA, DESPESA, DOTACAO_INICIAL, DOTACAO_REVISTA, EXECUTADA) VALUES "
      "('01', 'Despesas Correntes', 'B', '', 0, 0, 0), "
      "('01.01.01', 'Aquisição de Bens', 'I', '', 0, 0, 0), "
      "('01.01.01.010101.A', ?, 'M', '', ?, ?, ?), "
      "('01.01.01.010102.B', 'Combustíveis e Lubrificantes', 'M', '', ?, ?, ?)",
      {cheia("Material de Escritório e Consumíveis", 42), euros("412345678901.23"), euros("412345678901.23"),
       euros("98765432109.87"), euros("312345678901.5"), euros("312345678901.5"), euros("0")});
    // Each 'I' movement has the same amount as its account's DOTACAO_INICIAL above, so the two
    // change together.
    x("INSERT INTO movplano (conta, centrocusto, data, tipo, valor, reposicao, observacoes) VALUES "
      "('01.01.01.010101.A', 'CC001', '2026-01-02', 'I', ?, 0, ?), "
      "('01.01.01.010102.B', 'OFI02', '2026-01-02', 'I', ?, 0, 'Dotação inicial')",
      {euros("412345678901.23"), cheia("Dotação inicial", 100), euros("312345678901.5")});

    // The bank, family, situation, cost centre, currency and postal codes all come from the tables
    // filled above.
    x("INSERT INTO fornecedor (CODIGO, NOME, MORADA, LOCAL, CodPost, TELEFONE, CONTRIBUINTE, NIB, BANCO, FAMILIA, "
      "SITUACAO, CCUSTO, CAMBIO, INTERNO, descontos) VALUES "
      "('00000123', ?, ?, ?, "
      "'9500-123', '296000000', '512345678', '000000000000000000000', '00035', '001', 'A', 'CC001', 'EUR', 0, 1), "
      "('00004567', 'Oficina Mecânica Boa Via', 'Estrada Regional', 'Angra', '9700-045', '295000000', "
      "'598765432', '', '00018', '002', 'A', 'OFI02', 'EUR', 0, 0)",
      {cheia("Papelaria e Livraria Central dos Açores, Lda", 50), cheia("Rua do Mercado, 12", 50),
       cheia("Ponta Delgada", 50)});

    // The 'P' invoice 000000000987 and the 'RE' requisition 0000000012 come back below, in the
    // sheet and in the link between them; the two 'A' documents are in no sheet.
    x("INSERT INTO movfor (tipo, numero, fornecedor, data, datalanca, afecta, natureza, situacao, valor, observa1, "
      "observa2, utilizador, centrocusto, rubrica, Subsidio, CativoAutomatico) VALUES "
      "('FA', '2026/0000123', '00000123', '2026-02-03', '2026-02-03', '+', 'F', 'A', ?, ?, '12/2024', "
      "'01', 'CC001', '01.01.01.010101.A', 0, 0), "
      "('NC', '2026/0000124', '00000123', '2026-02-04', '2026-02-04', '-', 'F', 'A', ?, '', '', '01', 'CC001', "
      "'01.01.01.010101.A', 0, 0), "
      "('FA', '000000000987', '00004567', '2026-02-05', '2026-02-05', '+', 'F', 'P', ?, '', '', '01', 'OFI02', "
      "'01.01.01.010102.B', 0, 0), "
      "('RE', '0000000012', '00004567', '2026-01-20', '2026-01-20', '+', 'R', 'C', ?, 'Material', '12/2024', "
      "'01', 'OFI02', '01.01.01.010102.B', 0, 0)",
      {euros("412345678901.23"), cheia("Material", 50), euros("1500.5"), euros("312345678901.5"),
       euros("123456789012.34")});
    // Salary postings: one closed in the sheet below, one pending.
    x("INSERT INTO movfor (tipo, numero, afecta, natureza, situacao, valor, datalanca, data, utilizador, rubrica, "
      "centrocusto, observa1, folhanum, datafolha) VALUES "
      "('OR', 'ORDENADOS', 'N', 'O', 'P', ?, '2026-03-02', '2026-03-02', '01', '01.01.01.010101.A', 'CC001', ?, "
      "'0000000123', '2026-03-31'), "
      "('OR', 'ORDENADOS', 'N', 'O', 'A', ?, '2026-04-01', '2026-04-01', '01', '01.01.01.010102.B', 'OFI02', '', "
      "'', '')",
      {euros("-212345678901.23"), cheia("Vencimentos de Março", 50), euros("112345678901.23")});
    // Sheet number, date and amount repeat those of the 'P' salary posting; 'N' in aberto marks
    // the sheet as closed.
    x("INSERT INTO movfolha (numord, datafolha, tipfact, numfact, datafact, afecta, conta, valor, centrocusto, "
      "aberto, natureza) VALUES ('0000000123', '2026-03-31', 'OR', 'ORDENADOS', '2026-03-02', 'N', "
      "'01.01.01.010101.A', ?, 'CC001', 'N', 'O')",
      {euros("-212345678901.23")});

    // The supplier sheet is still open ('S') and holds one line, invoice 000000000987 for its full
    // amount.
    x("INSERT INTO movfolha (numfolha, numord, datafolha, nordem, fornecedor, tipfact, numfact, datafact, conta, "
      "centrocusto, afecta, valor, natureza, aberto) VALUES "
      "('0000000001', '1', '2026-02-10', 1, '00004567', 'FA', '000000000987', '2026-02-05', "
      "'01.01.01.010102.B', 'OFI02', '+', ?, 'F', 'S')",
      {euros("312345678901.5")});
    // The whole requisition is set against the invoice: 123456789012.34 of 312345678901.50, which
    // leaves 188888889889.16 not covered by it.
    x("INSERT INTO ligacao (folhanum, fornecedor, reqnum, valorreq, facttipo, facnum, valoratrib, datareq, "
      "centrocusto, rubrica) VALUES ('0000000001', '00004567', '0000000012', ?, 'FA', '000000000987', ?, "
      "'2026-01-20', 'OFI02', '01.01.01.010102.B')",
      {euros("123456789012.34"), euros("123456789012.34")});
    // The receipt repeats the sheet line's amount and the supplier's name as written in
    // fornecedor.
    x("INSERT INTO recibos (numrecibo, fornecedor, numfolha, rubrica, valor, nomefor) VALUES "
      "('0000000045', '00004567', '0000000001', '01.01.01.010102.B', ?, 'Oficina Mecânica Boa Via')",
      {euros("312345678901.5")});
    x("INSERT INTO docdesp (rubrica, descricao, valor, dataini, datafim, lin1) VALUES "
      "('01.01.01.010101.A', ?, ?, '2026-01-01', '2026-03-31', 'Linha')",
      {cheia("Fundo de maneio do primeiro trimestre", 100), euros("412345678901.23")});

    // Both entries are made on the same db before the commit, so they belong to the same
    // transaction as the rows.
    RegistaHistory(db, QStringLiteral("Criação do fornecedor 00000123"), QStringLiteral("C"));
    RegistaHistory(db, QStringLiteral("Alteração do plano 01.01.01.010101.A"), QStringLiteral("A"));
    t.commit();
}
