
-- Reference tables: window WCENTROCUSTO.
CREATE TABLE centrocusto (
    CODIGO      TEXT COLLATE NOCASE,  -- 5 (upper case; the key)
    DESCRICAO   TEXT COLLATE NOCASE,  -- 50
    OBSERVA     TEXT COLLATE NOCASE   -- 70
);
CREATE UNIQUE INDEX centrocusto_c ON centrocusto (CODIGO);

-- Reference tables: window WTIPOSMOV.
CREATE TABLE tiposmov (
    CODIGO      TEXT COLLATE NOCASE,  -- 2 (upper case; never "OR" or "RE")
    DESCRICAO   TEXT COLLATE NOCASE,  -- 50
    AFECTAFOR   TEXT COLLATE NOCASE   -- 1 (SinalMovimento: "+", "-")
);
CREATE UNIQUE INDEX tiposmov_c ON tiposmov (CODIGO);

-- Reference tables: window WSITUACAO.
CREATE TABLE situacoes (
    CODIGO      TEXT COLLATE NOCASE,  -- 1
    DESCRICAO   TEXT COLLATE NOCASE,  -- 50
    BLOQUEADO   INTEGER,              -- yes/no
    MSGBLOQ     TEXT COLLATE NOCASE   -- 50
);
CREATE UNIQUE INDEX Situacoes_C ON situacoes (CODIGO);

-- Reference tables: window WFAMILIAS.
CREATE TABLE familias (
    CODIGO      TEXT COLLATE NOCASE,  -- 3 (zero-padded digits)
    DESCRICAO   TEXT COLLATE NOCASE   -- 50
);
CREATE UNIQUE INDEX familias_c ON familias (CODIGO);

-- Reference tables: window WBANCO.
CREATE TABLE bancos (
    CODIGO      TEXT COLLATE NOCASE,  -- 5
    DESCRICAO   TEXT COLLATE NOCASE,  -- 50
    OBSERVA1    TEXT COLLATE NOCASE,  -- 70
    OBSERVA2    TEXT COLLATE NOCASE   -- 70
);
CREATE UNIQUE INDEX Bancos_C ON bancos (CODIGO);

-- Reference tables: window WCAMBIOS.
CREATE TABLE cambios (
    CODIGO      TEXT COLLATE NOCASE,  -- 3
    DESCRICAO   TEXT COLLATE NOCASE,  -- 50
    VALOR       INTEGER CHECK (typeof(VALOR) IN ('integer','null'))  -- amount (exchange rate, 4 decimals)
);
CREATE UNIQUE INDEX cambios_c ON cambios (CODIGO);

-- Reference tables: window WPOSTAL.
CREATE TABLE tabpostal (
    Codigo      TEXT COLLATE NOCASE,  -- 8 (Text(8); retyped to Text(8) by upgrade)
    DESCRICAO   TEXT COLLATE NOCASE   -- 30 (at least 30)
);
CREATE UNIQUE INDEX TabPostal_C ON tabpostal (Codigo);  -- also added by the schema upgrade (primary, unique)

-- Reference tables: windows frmIlhas, frmConcelhos, frmFreguesias (the places
-- of subsidised documents). Also created by the schema upgrade, with the same
-- unique indexes: a code is unique in the table, within its island, within its
-- island and municipality.
CREATE TABLE Ilhas (
    Codigo      TEXT COLLATE NOCASE,  -- 4
    Descricao   TEXT COLLATE NOCASE,  -- 80
    NumRegisto  INTEGER PRIMARY KEY AUTOINCREMENT  -- counter
);
CREATE UNIQUE INDEX Ilhas_C ON Ilhas (Codigo);

CREATE TABLE Concelhos (
    Codigo      TEXT COLLATE NOCASE,  -- 4
    Ilha        TEXT COLLATE NOCASE,  -- 4
    Descricao   TEXT COLLATE NOCASE,  -- 80
    NumRegisto  INTEGER PRIMARY KEY AUTOINCREMENT  -- counter
);
CREATE UNIQUE INDEX Concelhos_I_C ON Concelhos (Ilha, Codigo);

CREATE TABLE Freguesias (
    Codigo      TEXT COLLATE NOCASE,  -- 4
    Ilha        TEXT COLLATE NOCASE,  -- 4
    Concelho    TEXT COLLATE NOCASE,  -- 4
    Descricao   TEXT COLLATE NOCASE,  -- 80
    NumRegisto  INTEGER PRIMARY KEY AUTOINCREMENT  -- counter
);
CREATE UNIQUE INDEX Freguesias_I_C_F ON Freguesias (Ilha, Concelho, Codigo);

-- Reference tables: window WTabIva.
CREATE TABLE Tabiva (
    Taxa        INTEGER CHECK (typeof(Taxa) IN ('integer','null'))  -- number: VAT rate in percent, stored x10000 (4 decimals, like taxaiva)
);
-- (no index: nothing reads Tabiva through an index)

-- Payment sheets: editor WFolhaObs.
CREATE TABLE folhaobs (
    numfolha    TEXT COLLATE NOCASE,  -- 10
    rubrica     TEXT COLLATE NOCASE,  -- 20
    fornecedor  TEXT COLLATE NOCASE,  -- 8
    obs1        TEXT COLLATE NOCASE,  -- 80
    obs2        TEXT COLLATE NOCASE,  -- 80
    obs3        TEXT COLLATE NOCASE,  -- 80
    obs4        TEXT COLLATE NOCASE,  -- 80
    obs5        TEXT COLLATE NOCASE,  -- 80
    obs6        TEXT COLLATE NOCASE,  -- 80
    obs7        TEXT COLLATE NOCASE,  -- 80
    obs8        TEXT COLLATE NOCASE,  -- 80
    obsgeral    INTEGER,              -- yes/no
    obs9        TEXT COLLATE NOCASE,  -- 80  -- also added by the schema upgrade
    obs10       TEXT COLLATE NOCASE   -- 80  -- also added by the schema upgrade
);
CREATE INDEX folhaobs_F_R_F ON folhaobs (numfolha, rubrica, fornecedor);

-- Permanent-fund documents: WDocsDesp / WDocEmic.
CREATE TABLE docdesp (
    numero      INTEGER PRIMARY KEY AUTOINCREMENT,  -- counter
    rubrica     TEXT COLLATE NOCASE,  -- 20
    descricao   TEXT COLLATE NOCASE,  -- 100
    valor       INTEGER CHECK (typeof(valor) IN ('integer','null')),  -- amount
    dataini     TEXT COLLATE NOCASE,  -- 10 (date)
    datafim     TEXT COLLATE NOCASE,  -- 10 (date)
    lin1        TEXT COLLATE NOCASE,  -- 60
    lin2        TEXT COLLATE NOCASE,  -- 80
    lin3        TEXT COLLATE NOCASE,  -- 80
    lin4        TEXT COLLATE NOCASE,  -- 80
    lin5        TEXT COLLATE NOCASE,  -- 80
    lin6        TEXT COLLATE NOCASE,  -- 80
    lin7        TEXT COLLATE NOCASE,  -- 80
    lin8        TEXT COLLATE NOCASE,  -- 80
    lin9        TEXT COLLATE NOCASE,  -- 80
    lin10       TEXT COLLATE NOCASE,  -- 80
    lin11       TEXT COLLATE NOCASE,  -- 80
    lin12       TEXT COLLATE NOCASE,  -- 80
    lin13       TEXT COLLATE NOCASE,  -- 80
    lin14       TEXT COLLATE NOCASE,  -- 80
    lin15       TEXT COLLATE NOCASE,  -- 80
    lin16       TEXT COLLATE NOCASE,  -- 80
    lin17       TEXT COLLATE NOCASE,  -- 80
    lin18       TEXT COLLATE NOCASE,  -- 80
    lin19       TEXT COLLATE NOCASE,  -- 80
    lin20       TEXT COLLATE NOCASE   -- 80
);
-- named after its table: "Numero" is also an index of ReqTrans
CREATE INDEX docdesp_Numero ON docdesp (numero);  -- also added by the schema upgrade

-- Requisitions: window WReq.
CREATE TABLE movreq (
    Numero      TEXT COLLATE NOCASE,  -- 10 (zero-padded)
    Data        TEXT COLLATE NOCASE,  -- 10 (date)
    Fornecedor  TEXT COLLATE NOCASE,  -- 8
    Para        TEXT COLLATE NOCASE,  -- 70
    impa        TEXT COLLATE NOCASE,  -- 70
    impb        TEXT COLLATE NOCASE,  -- 70
    Observa     TEXT COLLATE NOCASE,  -- 80
    Valor       INTEGER CHECK (typeof(Valor) IN ('integer','null')),  -- amount
    valoriva    INTEGER CHECK (typeof(valoriva) IN ('integer','null')),  -- amount
    valtotal    INTEGER CHECK (typeof(valtotal) IN ('integer','null')),  -- amount
    geroutipo   TEXT COLLATE NOCASE,  -- 2 ("RE" or Null)
    gerounumero TEXT COLLATE NOCASE   -- 10 (or Null)
);
CREATE UNIQUE INDEX movreq_N ON movreq (Numero);

-- Requisitions: window WReq.
CREATE TABLE linreq (
    Numero      TEXT COLLATE NOCASE,  -- 10
    numordem    INTEGER,              -- number (line order)
    Descricao   TEXT COLLATE NOCASE,  -- memo (upgrade retypes an old Text column to Memo)
    Quantidade  INTEGER CHECK (typeof(Quantidade) IN ('integer','null')),  -- number, stored x10000 (at most 4 decimals)
    Preco       INTEGER CHECK (typeof(Preco) IN ('integer','null')),  -- number, stored x10000 (at most 4 decimals)
    taxaiva     INTEGER CHECK (typeof(taxaiva) IN ('integer','null')),  -- number, stored x10000 (VAT rate in percent, read as an amount)
    Totlin      INTEGER CHECK (typeof(Totlin) IN ('integer','null')),  -- amount
    ValIva      INTEGER CHECK (typeof(ValIva) IN ('integer','null'))  -- amount
);
-- duplicates allowed; numordem as second key so a requisition's lines come out in order
CREATE INDEX linreq_n ON linreq (Numero, numordem);

-- Supplier receipts: window WImpRecibos.
CREATE TABLE recibos (
    numrecibo   TEXT COLLATE NOCASE,  -- 10 (zero-padded; a longer typed text stays whole; not unique)
    fornecedor  TEXT COLLATE NOCASE,  -- 8 (or "TESOU")
    numfolha    TEXT COLLATE NOCASE,  -- 10
    rubrica     TEXT COLLATE NOCASE,  -- 20
    valor       INTEGER CHECK (typeof(valor) IN ('integer','null')),  -- amount
    nomefor     TEXT COLLATE NOCASE,  -- 55 (35 of "O Tesoureiro da Fazenda Pública de " + local 20)
    ConvEuro    INTEGER CHECK (typeof(ConvEuro) IN ('integer','null'))  -- amount  -- also added by the schema upgrade
);
CREATE INDEX recibos_F_NF ON recibos (fornecedor, numfolha);
CREATE INDEX recibos_F_NF_R ON recibos (fornecedor, numfolha, rubrica);

-- Spreadsheet preparation: window WRECUPA.
CREATE TABLE planoexcel (
    RUBRICA     TEXT COLLATE NOCASE,  -- 20
    TITULO      TEXT COLLATE NOCASE,  -- 50
    TIPOCONTA   TEXT COLLATE NOCASE,  -- 1
    EXECUTADO   INTEGER CHECK (typeof(EXECUTADO) IN ('integer','null')),  -- amount
    ORCAINI     INTEGER CHECK (typeof(ORCAINI) IN ('integer','null')),  -- amount
    ORCAREV     INTEGER CHECK (typeof(ORCAREV) IN ('integer','null')),  -- amount
    OrcaCat     INTEGER CHECK (typeof(OrcaCat) IN ('integer','null')),  -- amount  -- also added by the schema upgrade
    OrcaPago    INTEGER CHECK (typeof(OrcaPago) IN ('integer','null'))  -- amount  -- also added by the schema upgrade
);
CREATE INDEX PLANOEXCEL_C ON planoexcel (RUBRICA);

-- Spreadsheet preparation: window WRECUPA.
CREATE TABLE folhaexcel (
    FOLHANUM     TEXT COLLATE NOCASE,  -- 10
    DATAFOLHA    TEXT COLLATE NOCASE,  -- 10 (date, or "REQUISICAO")
    CODFORN      TEXT COLLATE NOCASE,  -- 8
    NOMEFORN     TEXT COLLATE NOCASE,  -- 50
    MORADAFORN   TEXT COLLATE NOCASE,  -- 50
    LOCALFORN    TEXT COLLATE NOCASE,  -- 50
    CODPOSTFORN  TEXT COLLATE NOCASE,  -- 50
    CONTRIBUINTE TEXT COLLATE NOCASE,  -- 12
    NIB          TEXT COLLATE NOCASE,  -- 30
    RUBRICA      TEXT COLLATE NOCASE,  -- 20
    DATAFACTURA  TEXT COLLATE NOCASE,  -- 10 (date)
    NUMFACTURA   TEXT COLLATE NOCASE,  -- 10
    VALORFACTURA TEXT COLLATE NOCASE   -- 10 (signed amount as text)
);
-- (no index: "It has no index that the system uses")
