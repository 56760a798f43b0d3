#pragma once

// The budget check's own statement as the server receives it (ControlaOrcamento
// on a server year): the control code, the heading's allocation ($1) and its
// processed and open-commitment rows ($2) summed by month, less the supplier's
// own ($3). The yardsticks run it bare.
inline constexpr const char* SaldoServidorInstrucao =
    "SELECT (SELECT controlo FROM configura ORDER BY rowid LIMIT 1), (SELECT SUM(CASE ucase(substr(tipo, 1, 1)) "
    "WHEN 'I' THEN valor WHEN 'R' THEN valor WHEN 'A' THEN -valor ELSE 0 END) FROM movplano WHERE conta = $1), "
    "somamesdata(CASE WHEN coalesce(CAST(movfor.situacao AS TEXT), NULL) = 'P' THEN datafolha ELSE data END, "
    "CASE WHEN coalesce(CAST(movfor.situacao AS TEXT), NULL) = 'P' THEN (CASE WHEN coalesce(CAST(movfor.tipo AS "
    "TEXT), NULL) = 'OR' THEN movfor.valor WHEN coalesce(CAST(movfor.afecta AS TEXT), NULL) = '+' THEN movfor.valor "
    "WHEN coalesce(CAST(movfor.afecta AS TEXT), NULL) = '-' THEN -movfor.valor ELSE 0 END) ELSE valor END) "
    "FROM movfor WHERE rubrica = $2 AND (coalesce(CAST(movfor.situacao AS TEXT), NULL) = 'P' OR "
    "(((movfor.tipo = 'RE' OR movfor.CativoAutomatico = 1) AND movfor.situacao = 'C') AND (fornecedor IS NULL OR "
    "fornecedor <> $3) AND NOT (movfor.tipo = 'RE' AND EXISTS (SELECT 1 FROM ligacao WHERE ligacao.reqnum = "
    "CAST(trim(movfor.numero) AS CITEXT) LIMIT 9223372036854775807 OFFSET 0))))";
