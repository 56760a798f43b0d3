#include "AnoExemplo.h"

#include "core/Montante.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QVariant>

namespace {

QVariant euros(const char* texto) { return Montante::deTexto(QString::fromLatin1(texto))->paraBD(); }

} // namespace

void preencheAnoExemplo(QSqlDatabase& db)
{
    auto x = [&db](const char* sql, const QVariantList& v = {}) { Sql::executa(db, QString::fromUtf8(sql), v); };
    // One commit for the whole year, not one a statement.
    Transacao t(db);

    x("INSERT INTO utilizadores (Codigo, Nome, Password, BasePlano, activabase, acessos) VALUES "
      "('01', 'MARIA DA CONCEIÇÃO', '', '', '0', ''), ('02', 'ANTÓNIO MANUEL', '', '', '0', '')");
    x("INSERT INTO bancos (CODIGO, DESCRICAO, OBSERVA1, OBSERVA2) VALUES "
      "('00035', 'Caixa Geral de Depósitos', 'Agência da Avenida', ''), ('00018', 'Banco Comercial', '', '')");
    x("INSERT INTO familias (CODIGO, DESCRICAO) VALUES ('001', 'Material de Escritório'), ('002', 'Combustíveis')");
    x("INSERT INTO situacoes (CODIGO, DESCRICAO, BLOQUEADO, MSGBLOQ) VALUES "
      "('A', 'Activo', 0, ''), ('B', 'Bloqueado', 1, 'Dívidas ao Estado')");
    x("INSERT INTO centrocusto (CODIGO, DESCRICAO, OBSERVA) VALUES "
      "('CC001', 'Serviços Centrais', ''), ('OFI02', 'Oficinas e Armazém', '')");
    x("INSERT INTO tiposmov (CODIGO, DESCRICAO, AFECTAFOR) VALUES "
      "('FA', 'Factura', '+'), ('NC', 'Nota de Crédito', '-'), ('ND', 'Nota de Débito', '+')");
    x("INSERT INTO cambios (CODIGO, DESCRICAO, VALOR) VALUES ('EUR', 'Euro', ?), ('USD', 'Dólar Americano', ?)",
      {euros("1"), euros("0.9234")});
    x("INSERT INTO tabpostal (Codigo, DESCRICAO) VALUES ('9500-123', 'PONTA DELGADA'), ('9700-045', 'ANGRA')");
    x("INSERT INTO Ilhas (Codigo, Descricao) VALUES ('0001', 'São Miguel'), ('0002', 'Terceira')");
    x("INSERT INTO Concelhos (Codigo, Ilha, Descricao) VALUES ('0101', '0001', 'Ponta Delgada')");
    x("INSERT INTO Freguesias (Codigo, Ilha, Concelho, Descricao) VALUES ('0001', '0001', '0101', 'São Pedro')");
    x("INSERT INTO Tabiva (Taxa) VALUES (?), (?)", {euros("16"), euros("22")});

    x("INSERT INTO plano (CODIGO, TITULO, TIPOCONTA, DESPESA, DOTACAO_INICIAL, DOTACAO_REVISTA, EXECUTADA) VALUES "
      "('01', 'Despesas Correntes', 'B', '', 0, 0, 0), "
      "('01.01.01', 'Aquisição de Bens', 'I', '', 0, 0, 0), "
      "('01.01.01.010101.A', 'Material de Escritório e Consumíveis', 'M', '', ?, ?, ?), "
      "('01.01.01.010102.B', 'Combustíveis e Lubrificantes', 'M', '', ?, ?, ?)",
      {euros("1234567.89"), euros("1234567.89"), euros("98765.43"), euros("250000"), euros("250000"), euros("0")});
    x("INSERT INTO movplano (conta, centrocusto, data, tipo, valor, reposicao, observacoes) VALUES "
      "('01.01.01.010101.A', 'CC001', '2026-01-02', 'I', ?, 0, 'Dotação inicial'), "
      "('01.01.01.010102.B', 'OFI02', '2026-01-02', 'I', ?, 0, 'Dotação inicial')",
      {euros("1234567.89"), euros("250000")});

    x("INSERT INTO fornecedor (CODIGO, NOME, MORADA, LOCAL, CodPost, TELEFONE, CONTRIBUINTE, NIB, BANCO, FAMILIA, "
      "SITUACAO, CCUSTO, CAMBIO, INTERNO, descontos) VALUES "
      "('00000123', 'Papelaria e Livraria Central dos Açores, Lda', 'Rua do Mercado, 12', 'Ponta Delgada', "
      "'9500-123', '296000000', '512345678', '000000000000000000000', '00035', '001', 'A', 'CC001', 'EUR', 0, 1), "
      "('00004567', 'Oficina Mecânica Boa Via', 'Estrada Regional', 'Angra', '9700-045', '295000000', "
      "'598765432', '', '00018', '002', 'A', 'OFI02', 'EUR', 0, 0)");

    x("INSERT INTO movfor (tipo, numero, fornecedor, data, datalanca, afecta, natureza, situacao, valor, observa1, "
      "observa2, utilizador, centrocusto, rubrica, Subsidio, CativoAutomatico) VALUES "
      "('FA', '2026/0000123', '00000123', '2026-02-03', '2026-02-03', '+', 'F', 'A', ?, 'Material', '12/2024', "
      "'01', 'CC001', '01.01.01.010101.A', 0, 0), "
      "('NC', '2026/0000124', '00000123', '2026-02-04', '2026-02-04', '-', 'F', 'A', ?, '', '', '01', 'CC001', "
      "'01.01.01.010101.A', 0, 0), "
      "('FA', '000000000987', '00004567', '2026-02-05', '2026-02-05', '+', 'F', 'P', ?, '', '', '01', 'OFI02', "
      "'01.01.01.010102.B', 0, 0), "
      "('RE', '0000000012', '00004567', '2026-01-20', '2026-01-20', '+', 'R', 'C', ?, 'Material', '12/2024', "
      "'01', 'OFI02', '01.01.01.010102.B', 0, 0)",
      {euros("1234567.89"), euros("1500.5"), euros("987654.32"), euros("123456.78")});

    x("INSERT INTO movfolha (numfolha, numord, datafolha, nordem, fornecedor, tipfact, numfact, datafact, conta, "
      "centrocusto, afecta, valor, natureza, aberto) VALUES "
      "('0000000001', '1', '2026-02-10', 1, '00004567', 'FA', '000000000987', '2026-02-05', "
      "'01.01.01.010102.B', 'OFI02', '+', ?, 'F', 'S')",
      {euros("987654.32")});
    x("INSERT INTO ligacao (folhanum, fornecedor, reqnum, valorreq, facttipo, facnum, valoratrib, datareq, "
      "centrocusto, rubrica) VALUES ('0000000001', '00004567', '0000000012', ?, 'FA', '000000000987', ?, "
      "'2026-01-20', 'OFI02', '01.01.01.010102.B')",
      {euros("123456.78"), euros("123456.78")});
    x("INSERT INTO recibos (numrecibo, fornecedor, numfolha, rubrica, valor, nomefor) VALUES "
      "('0000000045', '00004567', '0000000001', '01.01.01.010102.B', ?, 'Oficina Mecânica Boa Via')",
      {euros("987654.32")});
    x("INSERT INTO docdesp (rubrica, descricao, valor, dataini, datafim, lin1) VALUES "
      "('01.01.01.010101.A', 'Fundo de maneio do primeiro trimestre', ?, '2026-01-01', '2026-03-31', 'Linha')",
      {euros("1234567.89")});

    RegistaHistory(db, QStringLiteral("Criação do fornecedor 00000123"), QStringLiteral("C"));
    RegistaHistory(db, QStringLiteral("Alteração do plano 01.01.01.010101.A"), QStringLiteral("A"));
    t.commit();
}
