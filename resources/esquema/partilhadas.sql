-- Shared tables of a year database. Texts compare without regard to case;
-- amounts are INTEGER ten-thousandths; dates are TEXT "yyyy-mm-dd".

CREATE TABLE configura (
    titulo                   TEXT COLLATE NOCASE,  -- 50
    CAB1                     TEXT COLLATE NOCASE,  -- 80
    CAB2                     TEXT COLLATE NOCASE,
    CAB3                     TEXT COLLATE NOCASE,
    CAB4                     TEXT COLLATE NOCASE,
    CAB5                     TEXT COLLATE NOCASE,
    contribuinte             TEXT COLLATE NOCASE,
    entidade                 TEXT COLLATE NOCASE,  -- 3
    local                    TEXT COLLATE NOCASE,  -- 20
    linha                    INTEGER,
    controlo                 TEXT COLLATE NOCASE,  -- 1
    EXCEDEDOTA               INTEGER,
    CATIVOS                  INTEGER,
    TRANSITCATIVO            INTEGER,
    ALTDOTINI                INTEGER,
    ELIMOVORC                INTEGER,
    DIVIDEVALOR              INTEGER CHECK (typeof(DIVIDEVALOR) IN ('integer','null')),  -- amount
    arrtlin                  INTEGER,
    arrviva                  INTEGER,
    arrtotal                 INTEGER,
    TipoArreIvaReq           INTEGER,
    NumCasasPUnit            INTEGER,
    NumCasasQty              INTEGER,
    ReqPodeLancDatasAnt      INTEGER,
    ReqTransPodeLancDatasAnt INTEGER,
    DescPagRosto             TEXT COLLATE NOCASE,  -- 250
    DescRecRosto             TEXT COLLATE NOCASE,  -- 250
    DescRecTesouRosto        TEXT COLLATE NOCASE,  -- 250
    DescRodapeRosto          TEXT COLLATE NOCASE,  -- 250
    DescCap                  TEXT COLLATE NOCASE,  -- 20
    DescDiv                  TEXT COLLATE NOCASE,  -- 20
    DescSubDiv               TEXT COLLATE NOCASE,  -- 20
    DescCodigo               TEXT COLLATE NOCASE,  -- 20
    DescAlinea               TEXT COLLATE NOCASE,  -- 20
    TContrib                 TEXT COLLATE NOCASE,  -- 12
    ConvEuro                 INTEGER CHECK (typeof(ConvEuro) IN ('integer','null')),  -- amount
    responsavel              TEXT COLLATE NOCASE,  -- 50
    assina                   TEXT COLLATE NOCASE,  -- 50
    nomeassina               TEXT COLLATE NOCASE,  -- 50
    SMTPServer               TEXT COLLATE NOCASE,  -- 50
    SMTPLogin                TEXT COLLATE NOCASE,  -- 50
    SMTPPassword             TEXT COLLATE NOCASE,  -- 50
    SMTPFrom                 TEXT COLLATE NOCASE   -- 50
);

CREATE TABLE utilizadores (
    Codigo      TEXT COLLATE NOCASE,  -- 2
    Nome        TEXT COLLATE NOCASE,  -- 20
    Password    TEXT,                 -- 20, transformed; compared exactly
    BasePlano   TEXT COLLATE NOCASE,  -- 20
    activabase  TEXT COLLATE NOCASE,  -- 1
    acessos     TEXT COLLATE NOCASE   -- 126
);
CREATE UNIQUE INDEX utilizadores_c ON utilizadores (Codigo);

CREATE TABLE History (
    record      INTEGER PRIMARY KEY AUTOINCREMENT,
    utilizador  TEXT COLLATE NOCASE,  -- 2
    Nome        TEXT COLLATE NOCASE,  -- 20
    datahora    TEXT,                 -- "yyyy-mm-dd hh:mm:ss"
    Observa     TEXT COLLATE NOCASE,  -- 100
    Accao       TEXT COLLATE NOCASE   -- 10
);

CREATE TABLE plano (
    CODIGO           TEXT COLLATE NOCASE,  -- 20
    TITULO           TEXT COLLATE NOCASE,  -- 42
    TIPOCONTA        TEXT COLLATE NOCASE,  -- 1
    DESPESA          TEXT COLLATE NOCASE,  -- 2
    DOTACAO_INICIAL  INTEGER CHECK (typeof(DOTACAO_INICIAL) IN ('integer','null')),  -- amount
    DOTACAO_REVISTA  INTEGER CHECK (typeof(DOTACAO_REVISTA) IN ('integer','null')),  -- amount
    EXECUTADA        INTEGER CHECK (typeof(EXECUTADA) IN ('integer','null')),  -- amount
    DOTANOANT        INTEGER CHECK (typeof(DOTANOANT) IN ('integer','null'))  -- amount
);
CREATE UNIQUE INDEX plano_c ON plano (CODIGO);

CREATE TABLE movplano (
    conta        TEXT COLLATE NOCASE,  -- 20
    centrocusto  TEXT COLLATE NOCASE,  -- 5
    data         TEXT,                 -- date
    tipo         TEXT COLLATE NOCASE,  -- 1
    valor        INTEGER CHECK (typeof(valor) IN ('integer','null')),  -- amount
    reposicao    INTEGER,
    observacoes  TEXT COLLATE NOCASE,  -- 100
    record       INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX movplano_C ON movplano (conta);
CREATE INDEX movplano_c_d ON movplano (conta, data);
CREATE INDEX MOVPLANO_C_C ON movplano (conta, centrocusto);
CREATE INDEX movplano_d ON movplano (data);  -- also added by the schema upgrade

CREATE TABLE fornecedor (
    CODIGO        TEXT COLLATE NOCASE,  -- 8
    NOME          TEXT COLLATE NOCASE,  -- 50
    MORADA        TEXT COLLATE NOCASE,  -- 50
    LOCAL         TEXT COLLATE NOCASE,  -- 50
    CodPost       TEXT COLLATE NOCASE,  -- 8
    TELEFONE      TEXT COLLATE NOCASE,  -- 12
    FAX           TEXT COLLATE NOCASE,  -- 12
    TELEMOVEL     TEXT COLLATE NOCASE,  -- 15
    EMAIL         TEXT COLLATE NOCASE,  -- 50
    CONTRIBUINTE  TEXT COLLATE NOCASE,  -- 12
    NIB           TEXT COLLATE NOCASE,  -- 30
    BANCO         TEXT COLLATE NOCASE,  -- 5
    FAMILIA       TEXT COLLATE NOCASE,  -- 3
    SITUACAO      TEXT COLLATE NOCASE,  -- 1
    CCUSTO        TEXT COLLATE NOCASE,  -- 5
    CAMBIO        TEXT COLLATE NOCASE,  -- 3
    INTERNO       INTEGER,
    descontos     INTEGER,
    OBSERVA       TEXT COLLATE NOCASE,  -- memo
    record        INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE UNIQUE INDEX fornecedor_c ON fornecedor (CODIGO);
CREATE INDEX fornecedor_n ON fornecedor (NOME);

CREATE TABLE movfor (
    record              INTEGER PRIMARY KEY AUTOINCREMENT,
    tipo                TEXT COLLATE NOCASE,  -- 2
    numero              TEXT COLLATE NOCASE,  -- 12
    fornecedor          TEXT COLLATE NOCASE,  -- 8
    data                TEXT,                 -- date
    datalanca           TEXT,                 -- date
    afecta              TEXT COLLATE NOCASE,  -- 1
    natureza            TEXT COLLATE NOCASE,  -- 1
    situacao            TEXT COLLATE NOCASE,  -- 1
    valor               INTEGER CHECK (typeof(valor) IN ('integer','null')),  -- amount
    observa1            TEXT COLLATE NOCASE,  -- 50
    observa2            TEXT COLLATE NOCASE,  -- 50
    utilizador          TEXT COLLATE NOCASE,  -- 2
    centrocusto         TEXT COLLATE NOCASE,  -- 5
    rubrica             TEXT COLLATE NOCASE,  -- 20
    folhanum            TEXT COLLATE NOCASE,  -- 10
    datafolha           TEXT,                 -- date
    descc               INTEGER,
    descp               INTEGER CHECK (typeof(descp) IN ('integer','null')),  -- amount (rate in percent)
    descv               INTEGER CHECK (typeof(descv) IN ('integer','null')),  -- amount
    Portaria            INTEGER,
    IntervCom           TEXT COLLATE NOCASE,  -- 10
    CodProgOper         TEXT COLLATE NOCASE,  -- 10
    Ilha                TEXT COLLATE NOCASE,  -- 4
    Concelho            TEXT COLLATE NOCASE,  -- 4
    Freguesia           TEXT COLLATE NOCASE,  -- 4
    EncLegal            TEXT COLLATE NOCASE,  -- 100
    JOF                 TEXT COLLATE NOCASE,  -- 100
    Finalidade          TEXT COLLATE NOCASE,  -- 100
    Subsidio            INTEGER,
    CativoAutomatico    INTEGER,
    AvNum               TEXT COLLATE NOCASE,  -- 5
    AvDat               TEXT,                 -- 10
    TempData            TEXT,                 -- 10
    DataAlternativa     TEXT,                 -- 10
    UsaDataAlternativa  INTEGER
);
CREATE INDEX movfor_c ON movfor (rubrica);
CREATE INDEX MOVFOR_R ON movfor (record);
CREATE INDEX movfor_T_F ON movfor (tipo, fornecedor);
CREATE INDEX movfor_t_n ON movfor (tipo, numero);
CREATE INDEX movfor_t_n_f ON movfor (tipo, numero, fornecedor);

CREATE TABLE movfolha (
    numfolha     TEXT COLLATE NOCASE,  -- 10
    numord       TEXT COLLATE NOCASE,  -- 10
    datafolha    TEXT,                 -- date
    nordem       INTEGER,
    fornecedor   TEXT COLLATE NOCASE,  -- 8
    tipfact      TEXT COLLATE NOCASE,  -- 2
    numfact      TEXT COLLATE NOCASE,  -- 12
    datafact     TEXT,                 -- date
    conta        TEXT COLLATE NOCASE,  -- 20
    centrocusto  TEXT COLLATE NOCASE,  -- 5
    afecta       TEXT COLLATE NOCASE,  -- 1
    valor        INTEGER CHECK (typeof(valor) IN ('integer','null')),  -- amount
    natureza     TEXT COLLATE NOCASE,  -- 1
    aberto       TEXT COLLATE NOCASE,  -- 1
    descc        INTEGER,
    descv        INTEGER CHECK (typeof(descv) IN ('integer','null')),  -- amount
    descp        INTEGER CHECK (typeof(descp) IN ('integer','null')),  -- amount
    Portaria     INTEGER,
    IntervCom    TEXT COLLATE NOCASE,  -- 10
    CodProgOper  TEXT COLLATE NOCASE,  -- 10
    AvNum        TEXT COLLATE NOCASE,  -- 5
    AvDat        TEXT                  -- 10
);
CREATE INDEX movfolha_NF ON movfolha (numfolha);
CREATE INDEX MOVFOLHA_NO ON movfolha (numord);
CREATE INDEX movfolha_N_F ON movfolha (numfolha, fornecedor);
CREATE INDEX movfolha_N_F_RU ON movfolha (numfolha, fornecedor, conta);
CREATE INDEX movfolha_F_T_N ON movfolha (fornecedor, tipfact, numfact);
CREATE INDEX movfolha_c_CC ON movfolha (conta, centrocusto);

CREATE TABLE ligacao (
    folhanum     TEXT COLLATE NOCASE,  -- 10
    fornecedor   TEXT COLLATE NOCASE,  -- 8
    reqnum       TEXT COLLATE NOCASE,  -- 12
    valorreq     INTEGER CHECK (typeof(valorreq) IN ('integer','null')),  -- amount
    facttipo     TEXT COLLATE NOCASE,  -- 2
    facnum       TEXT COLLATE NOCASE,  -- 12
    valoratrib   INTEGER CHECK (typeof(valoratrib) IN ('integer','null')),  -- amount
    datareq      TEXT,                 -- date
    centrocusto  TEXT COLLATE NOCASE,  -- 5
    rubrica      TEXT COLLATE NOCASE,  -- 20
    obs1         TEXT COLLATE NOCASE,  -- 50
    obs2         TEXT COLLATE NOCASE   -- 50
);
CREATE INDEX ligacao_fo_ft_fn ON ligacao (fornecedor, facttipo, facnum);
CREATE INDEX ligacao_rn ON ligacao (reqnum);
