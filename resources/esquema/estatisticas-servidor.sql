-- What the server learns of the expressions the program's statements filter
-- and group by: a code or letter compared with regard to case is a citext
-- column made plain text, which the planner would otherwise take for a
-- value of unknown spread (a filter keeping a handful of rows where it
-- keeps most), and it would then sort and group by sort where a hash serves.
-- ANALYZE (or the server's own autovacuum) fills them.
CREATE STATISTICS IF NOT EXISTS movfor_situacao_texto ON (coalesce(CAST(situacao AS TEXT), NULL)) FROM movfor;
CREATE STATISTICS IF NOT EXISTS movfor_tipo_texto ON (coalesce(CAST(tipo AS TEXT), NULL)) FROM movfor;
CREATE STATISTICS IF NOT EXISTS movfor_afecta_texto ON (coalesce(CAST(afecta AS TEXT), NULL)) FROM movfor;
CREATE STATISTICS IF NOT EXISTS movfor_situacao_juntado ON ((situacao || '')) FROM movfor;
CREATE STATISTICS IF NOT EXISTS plano_tipoconta_texto ON (coalesce(CAST(TIPOCONTA AS TEXT), NULL)) FROM plano;
CREATE STATISTICS IF NOT EXISTS plano_tipoconta_juntado ON ((TIPOCONTA || '')) FROM plano;
