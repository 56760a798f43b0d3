#include "core/ActualizacaoEsquema.h"

#include "core/ActualizacaoLinhas.h"
#include "core/Dialecto.h"
#include "core/DialectoMudanca.h"
#include "core/ErroBD.h"
#include "core/Esquema.h"
#include "core/Ligacao.h"
#include "core/PontoParagem.h"
#include "core/SessoesParadas.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

namespace ActualizacaoEsquema {

namespace {

struct Campo {
    QString nome;
    int tipo;
    int tamanho;
    bool contador = false;
};

struct Tabela {
    QString nome;
    std::vector<Campo> campos; // in column order
};

struct CampoDeTabela {
    const char* tabela;
    const char* campo;
    int tipo;
    int tamanho;
    bool contador;
};

struct Indice {
    const char* nome;
    const char* tabela;
    const char* coluna; // or columns, separated by commas
    bool unico;
};

QString L(const char* s) { return QString::fromLatin1(s); }

// Ten lines of observations numbered from `de`, 80 characters each.
void obs(std::vector<Campo>& campos, const char* prefixo, int de)
{
    for (int i = de; i <= 10; ++i)
        campos.push_back({L(prefixo) + QString::number(i), Texto, 80});
}

// The tables that earlier releases lacked, created whole: a counter cannot be
// added to a table afterwards without rebuilding it.
const std::vector<Tabela>& tabelasNovas()
{
    static const std::vector<Tabela> t = [] {
        std::vector<Tabela> r;
        Tabela folhaObsGeral{L("FolhaObsGeral"), {{L("NumFolha"), Texto, 10}}};
        obs(folhaObsGeral.campos, "obs", 1);
        folhaObsGeral.campos.push_back({L("Record"), Longo, 0, true});
        r.push_back(folhaObsGeral);
        r.push_back({L("FolhaTexto"), {{L("Folha"), Texto, 10}, {L("Texto"), Memo, 0}, {L("Record"), Longo, 0, true}}});
        for (const char* nome : {"Observacoes", "ObservacoesGerais"}) {
            Tabela o{L(nome), {}};
            obs(o.campos, "Obs", 1);
            o.campos.push_back({L("Record"), Longo, 0, true});
            r.push_back(o);
        }
        r.push_back({L("ReqTrans"),
                     {{L("Numero"), Texto, 10}, {L("Record"), Longo, 0, true}, {L("C"), Texto, 100},
                      {L("D"), Texto, 100},     {L("Dde"), Texto, 100},         {L("Dpara"), Texto, 100},
                      {L("E"), Texto, 250},     {L("F"), Texto, 100},           {L("Fpela"), Texto, 100},
                      {L("G"), Texto, 20},      {L("Gde"), Texto, 80},          {L("Data"), Texto, 10},
                      {L("H1"), Texto, 80},     {L("H2"), Texto, 80},           {L("I"), Texto, 100},
                      {L("Isao"), Texto, 5},    {L("Ide"), Texto, 80},          {L("Ival"), Moeda, 0},
                      {L("Fornecedor"), Texto, 8}}});
        r.push_back({L("Ilhas"), {{L("Codigo"), Texto, 4}, {L("Descricao"), Texto, 80}, {L("NumRegisto"), Longo, 0, true}}});
        r.push_back({L("Concelhos"),
                     {{L("Codigo"), Texto, 4},
                      {L("Ilha"), Texto, 4},
                      {L("Descricao"), Texto, 80},
                      {L("NumRegisto"), Longo, 0, true}}});
        r.push_back({L("Freguesias"),
                     {{L("Codigo"), Texto, 4},
                      {L("Ilha"), Texto, 4},
                      {L("Concelho"), Texto, 4},
                      {L("Descricao"), Texto, 80},
                      {L("NumRegisto"), Longo, 0, true}}});
        return r;
    }();
    return t;
}

// Index names are unique in the whole file, so the second "Numero" carries
// its table's name. The postal-code index is the table's key, and the codes
// of the places are unique within their parents.
constexpr Indice Indices[] = {
    {"FolhaObsGeral_NF", "FolhaObsGeral", "NumFolha", false},
    {"Folha", "FolhaTexto", "Folha", false},
    {"PrimaryKey", "FolhaTexto", "Record", false},
    {"Ide", "ReqTrans", "Ide", false},
    {"ReqTrans_Numero", "ReqTrans", "Numero", false},
    {"TabPostal_C", "tabpostal", "Codigo", true},
    {"docdesp_Numero", "docdesp", "numero", false},
    {"Ilhas_C", "Ilhas", "Codigo", true},
    {"Concelhos_I_C", "Concelhos", "Ilha,Codigo", true},
    {"Freguesias_I_C_F", "Freguesias", "Ilha,Concelho,Codigo", true},
    // The budget movement day book reads a period through it.
    {"movplano_d", "movplano", "data", false},
};
constexpr const Indice& IndicePostal = Indices[5];

constexpr CampoDeTabela CamposIlhasECapa[] = {
    {"Ilhas", "Descricao", Texto, 80, false},
    {"Ilhas", "NumRegisto", Longo, 0, true},
    {"Concelhos", "Ilha", Texto, 4, false},
    {"Concelhos", "Descricao", Texto, 80, false},
    {"Concelhos", "NumRegisto", Longo, 0, true},
    {"Freguesias", "Ilha", Texto, 4, false},
    {"Freguesias", "Concelho", Texto, 4, false},
    {"Freguesias", "Descricao", Texto, 80, false},
    {"Freguesias", "NumRegisto", Longo, 0, true},
    {"MovFor", "Ilha", Texto, 4, false},
    {"MovFor", "Concelho", Texto, 4, false},
    {"MovFor", "Freguesia", Texto, 4, false},
    {"MovFor", "EncLegal", Texto, 100, false},
    {"MovFor", "JOF", Texto, 100, false},
    {"MovFor", "Finalidade", Texto, 100, false},
    {"MovFor", "Subsidio", Inteiro, 0, false},
    {"Configura", "DescPagRosto", Texto, 250, false},
    {"Configura", "DescRecRosto", Texto, 250, false},
    {"Configura", "DescRecTesouRosto", Texto, 250, false},
    {"Configura", "DescRodapeRosto", Texto, 250, false},
};

constexpr CampoDeTabela CamposConfiguracao[] = {
    {"Configura", "DescCap", Texto, 20, false},
    {"Configura", "DescDiv", Texto, 20, false},
    {"Configura", "DescSubDiv", Texto, 20, false},
    {"Configura", "DescCodigo", Texto, 20, false},
    {"Configura", "DescAlinea", Texto, 20, false},
    {"Configura", "NumCasasPUnit", Inteiro, 0, false},
    {"Configura", "NumCasasQty", Inteiro, 0, false},
    {"MovFor", "CativoAutomatico", Inteiro, 0, false},
};

constexpr CampoDeTabela CamposDiversos[] = {
    {"Configura", "TipoArreIvaReq", Inteiro, 0, false},
    {"Configura", "ReqPodeLancDatasAnt", Inteiro, 0, false},
    {"Configura", "ReqTransPodeLancDatasAnt", Inteiro, 0, false},
    {"MovPlano", "Observacoes", Texto, 100, false},
    {"MovFor", "TempData", Data, 10, false},
    {"MovFolha", "AvNum", Texto, 5, false},
    {"MovFolha", "AvDat", Data, 10, false},
    {"MovFor", "AvNum", Texto, 5, false},
    {"MovFor", "AvDat", Data, 10, false},
    {"Configura", "TContrib", Texto, 12, false},
    {"Configura", "ConvEuro", Moeda, 0, false},
    {"FolhaObs", "obs9", Texto, 80, false},
    {"FolhaObs", "obs10", Texto, 80, false},
    {"FolhaObsGeral", "obs1", Texto, 80, false},
    {"FolhaObsGeral", "obs2", Texto, 80, false},
    {"FolhaObsGeral", "obs3", Texto, 80, false},
    {"FolhaObsGeral", "obs4", Texto, 80, false},
    {"FolhaObsGeral", "obs5", Texto, 80, false},
    {"FolhaObsGeral", "obs6", Texto, 80, false},
    {"FolhaObsGeral", "obs7", Texto, 80, false},
    {"FolhaObsGeral", "obs8", Texto, 80, false},
    {"FolhaObsGeral", "obs9", Texto, 80, false},
    {"FolhaObsGeral", "obs10", Texto, 80, false},
    {"FolhaObsGeral", "Record", Longo, 0, true},
    {"FolhaTexto", "Texto", Memo, 0, false},
    {"FolhaTexto", "Record", Longo, 0, true},
    {"Observacoes", "Obs2", Texto, 80, false},
    {"Observacoes", "Obs3", Texto, 80, false},
    {"Observacoes", "Obs4", Texto, 80, false},
    {"Observacoes", "Obs5", Texto, 80, false},
    {"Observacoes", "Obs6", Texto, 80, false},
    {"Observacoes", "Obs7", Texto, 80, false},
    {"Observacoes", "Obs8", Texto, 80, false},
    {"Observacoes", "Obs9", Texto, 80, false},
    {"Observacoes", "Obs10", Texto, 80, false},
    {"Observacoes", "Record", Longo, 0, true},
    {"ObservacoesGerais", "Obs2", Texto, 80, false},
    {"ObservacoesGerais", "Obs3", Texto, 80, false},
    {"ObservacoesGerais", "Obs4", Texto, 80, false},
    {"ObservacoesGerais", "Obs5", Texto, 80, false},
    {"ObservacoesGerais", "Obs6", Texto, 80, false},
    {"ObservacoesGerais", "Obs7", Texto, 80, false},
    {"ObservacoesGerais", "Obs8", Texto, 80, false},
    {"ObservacoesGerais", "Obs9", Texto, 80, false},
    {"ObservacoesGerais", "Obs10", Texto, 80, false},
    {"ObservacoesGerais", "Record", Longo, 0, true},
    {"Recibos", "ConvEuro", Moeda, 0, false},
    {"ReqTrans", "Record", Longo, 0, true},
    {"ReqTrans", "C", Texto, 100, false},
    {"ReqTrans", "D", Texto, 100, false},
    {"ReqTrans", "Dde", Texto, 100, false},
    {"ReqTrans", "Dpara", Texto, 100, false},
    {"ReqTrans", "E", Texto, 250, false},
    {"ReqTrans", "F", Texto, 100, false},
    {"ReqTrans", "Fpela", Texto, 100, false},
    {"ReqTrans", "G", Texto, 20, false},
    {"ReqTrans", "Gde", Texto, 80, false},
    {"ReqTrans", "Data", Texto, 10, false},
    {"ReqTrans", "H1", Texto, 80, false},
    {"ReqTrans", "H2", Texto, 80, false},
    {"ReqTrans", "I", Texto, 100, false},
    {"ReqTrans", "Isao", Texto, 5, false},
    {"ReqTrans", "Ide", Texto, 80, false},
    {"ReqTrans", "Ival", Moeda, 0, false},
    {"ReqTrans", "Fornecedor", Texto, 8, false},
    {"MovFor", "Portaria", Inteiro, 0, false},
    {"MovFolha", "Portaria", Inteiro, 0, false},
    {"MovFor", "IntervCom", Texto, 10, false},
    {"MovFor", "CodProgOper", Texto, 10, false},
    {"MovFolha", "IntervCom", Texto, 10, false},
    {"MovFolha", "CodProgOper", Texto, 10, false},
    {"planoexcel", "OrcaCat", Moeda, 0, false},
    {"planoexcel", "OrcaPago", Moeda, 0, false},
    {"configura", "nomeassina", Texto, 50, false},
    {"movplano", "Reposicao", Inteiro, 0, false},
};

// Fields made when missing, whatever their type in the year: the engine keeps
// texts and memos alike, with no size, so a retype has nothing to convert.
constexpr CampoDeTabela CamposGarantidos[] = {
    {"linReq", "descricao", Memo, 0, false},
    {"tabpostal", "Codigo", Texto, 8, false},
    {"fornecedor", "CodPost", Texto, 8, false},
    {"History", "Observa", Texto, 100, false},
};

constexpr CampoDeTabela CamposCorreio[] = {
    {"configura", "SMTPServer", Texto, 50, false},
    {"configura", "SMTPLogin", Texto, 50, false},
    {"configura", "SMTPPassword", Texto, 50, false},
    {"configura", "SMTPFrom", Texto, 50, false},
    {"MovFor", "DataAlternativa", Data, 10, false},
    {"MovFor", "UsaDataAlternativa", Inteiro, 0, false},
};

const QString SufixoCapa = QStringLiteral(
    " da Dodedoriri Redivede rad Ovuzidir, Ovuvadizori r Irazuzadodedi Vovedur a quantia de :");
const QString RodapeCapa =
    QStringLiteral("DADOZEVIZI DAZUDOZI RI DORIVOZO, REZAZORAVAR E ZERORAZUVUVEZ OZEDUZE");

// The amount columns the upgrade knows in a table.
QStringList colunasMontante(const QString& tabela)
{
    QStringList r;
    for (const Tabela& t : tabelasNovas()) {
        if (t.nome.compare(tabela, Qt::CaseInsensitive) != 0)
            continue;
        for (const Campo& c : t.campos)
            if (c.tipo == Moeda)
                r << c.nome;
    }
    auto junta = [&](const auto& campos) {
        for (const CampoDeTabela& c : campos)
            if (c.tipo == Moeda && tabela.compare(L(c.tabela), Qt::CaseInsensitive) == 0 &&
                !r.contains(L(c.campo), Qt::CaseInsensitive))
                r << L(c.campo);
    };
    junta(CamposIlhasECapa);
    junta(CamposConfiguracao);
    junta(CamposDiversos);
    junta(CamposCorreio);
    return r;
}

// The column type as the file declares it. Text sizes are not enforced by the
// engine; memos and texts are both TEXT, and amounts are ten-thousandths
// guarded as such.
QString declaracao(int tipo, bool contador, const QString& nome)
{
    switch (tipo) {
    case Texto:
    case Memo:
        return QStringLiteral("TEXT COLLATE NOCASE");
    case Data:
        // Digits and dashes: compared as written, as a new year's dates are.
        return QStringLiteral("TEXT");
    case Longo:
        return contador ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : QStringLiteral("INTEGER");
    case Inteiro:
        return QStringLiteral("INTEGER");
    case Moeda:
        return QStringLiteral("INTEGER ") + Dialecto::guardaMontante(nome);
    default:
        return {};
    }
}

QString comentario(const Campo& c)
{
    switch (c.tipo) {
    case Texto:
    case Data: return QString::number(c.tamanho);
    case Memo: return QStringLiteral("memo");
    case Moeda: return QStringLiteral("amount");
    case Longo: return c.contador ? QStringLiteral("counter") : QString();
    default: return {};
    }
}

// Name of the table as the database spells it, "" when there is none.
QString tabelaNoFicheiro(QSqlDatabase& db, const QString& tabela) { return Dialecto::de(db).tabela(db, tabela); }

// A statement of the layout, in the engine's words.
void executaEsquema(QSqlDatabase& db, const QString& sql) { Sql::executa(db, Dialecto::de(db).esquema(sql)); }

void acrescentaCampos(QSqlDatabase& db, const CampoDeTabela* de, const CampoDeTabela* ate)
{
    for (const CampoDeTabela* c = de; c != ate; ++c)
        AcrescentaCampo(db, L(c->tabela), L(c->campo), c->tipo, c->tamanho, c->contador);
}

template <std::size_t N>
void acrescentaCampos(QSqlDatabase& db, const CampoDeTabela (&campos)[N])
{
    acrescentaCampos(db, campos, campos + N);
}

// A change of the layout that failed, named in what the user reads with its
// cause, the engine's own words to the log; the step's transaction leaves
// the year as it was. A lock not had, a connection lost or a conflict go as
// they came: the step runs again, or says so in its own words.
[[noreturn]] void falhou(const ErroBD& e, const QString& oQue)
{
    if (e.repetir() || e.numero() == ErroBD::FicheiroBloqueado || e.numero() == ErroBD::SemLigacaoServidor)
        throw e;
    QString causa;
    if (e.detalheVisivel()) {
        causa = e.detalhe();
    } else {
        qWarning("Actualização do ano: não foi possível %s: erro %d: %s", qUtf8Printable(oQue), e.numero(),
                 qUtf8Printable(e.detalhe()));
        switch (e.numero()) {
        case ErroBD::DiscoCheio:
            causa = QStringLiteral("não há espaço em disco");
            break;
        case ErroBD::PermissaoNegada:
            causa = QStringLiteral("o utilizador não tem o direito de o fazer");
            break;
        default:
            causa = QStringLiteral("a base de dados recusou-o (erro %1)").arg(e.numero());
            break;
        }
    }
    const int numero =
        e.numero() == ErroBD::DiscoCheio || e.numero() == ErroBD::PermissaoNegada ? e.numero() : ErroBD::ChamadaInvalida;
    throw ErroBD(numero, QStringLiteral("O ano não foi actualizado (nada foi alterado): não foi possível %1: %2.")
                             .arg(oQue, causa))
        .marcaDetalheVisivel();
}

// A table to make whose name another kind of object holds (a damaged
// year's view) fails the step, said so rather than in the engine's words.
void exigeNomeLivre(QSqlDatabase& db, const QString& nome)
{
    if (const QString outro = Dialecto::de(db).outroObjecto(db, nome); !outro.isEmpty())
        falhou(ErroBD(ErroBD::ChamadaInvalida,
                      QStringLiteral("o ano tem, com esse nome, %1 em vez da tabela (um ano danificado). Mude o nome "
                                     "a esse objecto, ou apague-o, e repita a actualização")
                          .arg(outro))
                   .marcaDetalheVisivel(),
               QStringLiteral("criar a tabela %1").arg(nome));
}

// Makes the table `nome` by `instrucoes`, each in the file engine's words;
// one that cannot be made fails the step, naming it.
void cria(QSqlDatabase& db, const QString& nome, const QStringList& instrucoes)
{
    try {
        PontoParagem::passa("actualizacao.cria");
        for (const QString& i : instrucoes)
            executaEsquema(db, i);
    } catch (const ErroBD& e) {
        falhou(e, QStringLiteral("criar a tabela %1").arg(nome));
    }
}

QString criacaoTabela(const Tabela& t)
{
    QString sql = QStringLiteral("CREATE TABLE %1 (").arg(t.nome);
    for (std::size_t i = 0; i < t.campos.size(); ++i) {
        const Campo& c = t.campos[i];
        sql += QStringLiteral("\n    %1 %2").arg(c.nome, declaracao(c.tipo, c.contador, c.nome));
        if (i + 1 < t.campos.size())
            sql += u',';
        const QString nota = comentario(c);
        if (!nota.isEmpty())
            sql += QStringLiteral("  -- ") + nota;
    }
    return sql + QStringLiteral("\n)");
}

void criaTabela(QSqlDatabase& db, const Tabela& t) { cria(db, t.nome, {criacaoTabela(t)}); }

bool eTabelaNova(const QString& nome)
{
    for (const Tabela& t : tabelasNovas())
        if (t.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool doEsquema(const QString& nome)
{
    for (const Esquema::Tabela& t : Esquema::definidas())
        if (t.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Every table of a new year: the layout's (Esquema::definidas), then those
// only the upgrade defines, in the same form; the indexes of these are
// Indices (indicesDoAno).
const QList<Esquema::Tabela>& tabelasDoAno()
{
    static const QList<Esquema::Tabela> r = [] {
        QList<Esquema::Tabela> tabelas = Esquema::definidas();
        for (const Tabela& t : tabelasNovas()) {
            if (doEsquema(t.nome))
                continue;
            Esquema::Tabela e{t.nome, criacaoTabela(t), {}, {}};
            for (const Campo& c : t.campos)
                e.colunas.push_back({c.nome, declaracao(c.tipo, c.contador, c.nome), c.tipo == Longo && c.contador,
                                     c.tipo == Moeda});
            tabelas << e;
        }
        return tabelas;
    }();
    return r;
}

// The tables of a new year's layout that the year lacks (by hand, a damaged
// year), but those the upgrade has definitions of its own for.
std::vector<const Esquema::Tabela*> faltamDoEsquema(QSqlDatabase& db)
{
    std::vector<const Esquema::Tabela*> r;
    for (const Esquema::Tabela& t : Esquema::definidas())
        if (!eTabelaNova(t.nome) && tabelaNoFicheiro(db, t.nome).isEmpty())
            r.push_back(&t);
    return r;
}

// A table of the layout made as a new year has it, with its indexes; on a
// server the step's rights then reach it as the year's other tables
// (Dialecto::renovaDireitos).
void criaDoEsquema(QSqlDatabase& db, const Esquema::Tabela& t)
{
    QStringList instrucoes{t.criacao};
    for (const Esquema::Indice& i : t.indices)
        instrucoes << i.criacao;
    cria(db, t.nome, instrucoes);
}

// The fields of a table of the layout that the year's table lacks: that
// table as the year spells it, and its definition.
struct CamposEmFalta {
    QString tabela;
    const Esquema::Tabela* definicao;
    QList<Esquema::Coluna> faltam;
};

std::vector<CamposEmFalta> camposEmFalta(QSqlDatabase& db)
{
    const Dialecto dialecto = Dialecto::de(db);
    std::vector<CamposEmFalta> r;
    for (const Esquema::Tabela& t : tabelasDoAno()) {
        const QString nome = tabelaNoFicheiro(db, t.nome);
        if (nome.isEmpty())
            continue;
        const QList<Dialecto::Coluna> cols = dialecto.colunas(db, nome);
        QList<Esquema::Coluna> faltam;
        for (const Esquema::Coluna& c : t.colunas)
            if (!Dialecto::temColuna(cols, c.nome))
                faltam << c;
        if (!faltam.isEmpty())
            r.push_back({nome, &t, faltam});
    }
    return r;
}

// Each field as the layout declares it; a counter as one added to a table
// with rows (Dialecto::acrescentaContador), with the table's amount columns
// guarded where a file's table is made again.
void acrescentaDoEsquema(QSqlDatabase& db, const CamposEmFalta& f, const Esquema::Coluna& c)
{
    const Dialecto dialecto = Dialecto::de(db);
    try {
        Sql::exigeIdentificador(c.nome);
        if (!c.contador) {
            executaEsquema(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(f.tabela, c.nome, c.declaracao));
            return;
        }
        QStringList montantes;
        for (const Esquema::Coluna& m : f.definicao->colunas)
            if (m.montante)
                montantes << m.nome;
        for (const Dialecto::Coluna& k : dialecto.colunas(db, f.tabela))
            if (k.chave)
                throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("a tabela tem outra chave, %1").arg(k.nome))
                    .marcaDetalheVisivel();
        dialecto.acrescentaContador(db, f.tabela, c.nome, montantes);
    } catch (const ErroBD& e) {
        falhou(e, QStringLiteral("acrescentar o campo %1 à tabela %2").arg(c.nome, f.tabela));
    }
}

void passoCamposDoEsquema(QSqlDatabase& db)
{
    for (const CamposEmFalta& f : camposEmFalta(db))
        for (const Esquema::Coluna& c : f.faltam)
            acrescentaDoEsquema(db, f, c);
}

void passoTabelas(QSqlDatabase& db)
{
    // Every table asked of the layout before any is made, so that a kept
    // catalogue is read again once after them all.
    std::vector<const Tabela*> faltam;
    for (const Tabela& t : tabelasNovas()) {
        if (tabelaNoFicheiro(db, t.nome).isEmpty())
            faltam.push_back(&t);
    }
    const std::vector<const Esquema::Tabela*> faltamEsquema = faltamDoEsquema(db);
    const bool semMarcas = Dialecto::de(db).faltamMarcasGravacao(db);
    for (const Tabela* t : faltam)
        exigeNomeLivre(db, t->nome);
    for (const Esquema::Tabela* t : faltamEsquema)
        exigeNomeLivre(db, t->nome);
    for (const Tabela* t : faltam)
        criaTabela(db, *t);
    for (const Esquema::Tabela* t : faltamEsquema)
        criaDoEsquema(db, *t);
    // A server year's table of the marks its writes leave (Transacao), beside
    // its layout; the workstations' rights on it come with the step's.
    if (semMarcas)
        Sql::executaJuntas(db, Dialecto::criacaoMarcasGravacao());
}

// Every index of a new year: the upgrade's own (Indices, in their order),
// then the layout's others, in the file engine's words.
const std::vector<Esquema::Indice>& indicesDoAno()
{
    static const std::vector<Esquema::Indice> r = [] {
        std::vector<Esquema::Indice> indices;
        for (const Indice& i : Indices) {
            const QStringList colunas = L(i.coluna).split(u',');
            QStringList chave;
            for (const QString& c : colunas)
                chave << c + QStringLiteral(" ASC");
            indices.push_back({L(i.nome), L(i.tabela), colunas, i.unico,
                               QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                                   .arg(i.unico ? QStringLiteral("UNIQUE ") : QString(), L(i.nome), L(i.tabela),
                                        chave.join(QStringLiteral(", ")))});
        }
        const auto tem = [&indices](const QString& nome) {
            return std::any_of(indices.cbegin(), indices.cend(), [&nome](const Esquema::Indice& i) {
                return i.nome.compare(nome, Qt::CaseInsensitive) == 0;
            });
        };
        for (const Esquema::Tabela& t : Esquema::definidas())
            for (const Esquema::Indice& i : t.indices)
                if (!tem(i.nome))
                    indices.push_back(i);
        return indices;
    }();
    return r;
}

// The postal codes' key, which the fields step makes after its field.
const Esquema::Indice& indicePostal() { return indicesDoAno()[std::size_t(&IndicePostal - Indices)]; }

// The statement that makes the index, in the engine's words, when its table
// and columns are there and the index is not among `indices` (the year's);
// empty otherwise.
QString criacaoIndice(QSqlDatabase& db, const Esquema::Indice& i, const QStringList& indices)
{
    const Dialecto dialecto = Dialecto::de(db);
    const QString tabela = tabelaNoFicheiro(db, i.tabela);
    if (tabela.isEmpty() || indices.contains(i.nome, Qt::CaseInsensitive))
        return {};
    const QList<Dialecto::Coluna> cols = dialecto.colunas(db, tabela);
    for (const QString& n : i.colunas)
        if (!Dialecto::temColuna(cols, n))
            return {};
    return dialecto.esquema(i.criacao);
}

// Every index of a new year that the year lacks and may be given now (its
// table and columns there), with the statement that makes it: an index
// changes no answer about another, so all are asked before any is made, and
// a kept catalogue is read again once after them all rather than after each.
std::vector<std::pair<const Esquema::Indice*, QString>> indicesPorCriar(QSqlDatabase& db)
{
    const QStringList indices = Dialecto::de(db).indices(db);
    std::vector<std::pair<const Esquema::Indice*, QString>> r;
    for (const Esquema::Indice& i : indicesDoAno())
        if (QString criacao = criacaoIndice(db, i, indices); !criacao.isEmpty())
            r.emplace_back(&i, std::move(criacao));
    return r;
}

// The index not made, named as the layout names it: a server keeps names
// in lower case.
IndiceNaoCriado naoCriado(const Esquema::Indice& i)
{
    return {i.nome, i.tabela, i.colunas.join(QStringLiteral(", ")), {}};
}

// Runs `criacao`; one that repeated values keep from being made is added to
// `falhas` (once).
void criaIndice(QSqlDatabase& db, const Esquema::Indice& i, const QString& criacao, IndicesNaoCriados& falhas)
{
    // A statement that fails ends a server's transaction, unless it ran in
    // a savepoint of its own; the three go in one round trip, and the
    // savepoint is undone only when the index was not made.
    try {
        Sql::executaJuntas(db, {QStringLiteral("SAVEPOINT indice_novo"), criacao,
                                QStringLiteral("RELEASE SAVEPOINT indice_novo")});
    } catch (const ErroBD& e) {
        // Repeated values (postal codes, places, codes of a table whose key
        // was dropped) keep a unique index from being made; the rows stay,
        // the rest of the upgrade still holds, and the caller reports the
        // index not made.
        if (e.numero() != ErroBD::ChaveDuplicada)
            throw;
        Sql::executaJuntas(db, {QStringLiteral("ROLLBACK TO SAVEPOINT indice_novo"),
                                QStringLiteral("RELEASE SAVEPOINT indice_novo")});
        for (const IndiceNaoCriado& f : falhas) {
            if (f.indice == i.nome)
                return;
        }
        falhas.push_back(naoCriado(i));
    }
}

void criaIndice(QSqlDatabase& db, const Esquema::Indice& i, IndicesNaoCriados& falhas)
{
    if (const QString criacao = criacaoIndice(db, i, Dialecto::de(db).indices(db)); !criacao.isEmpty())
        criaIndice(db, i, criacao, falhas);
}

// Every index of a new year the year lacks, also of a table it has (one
// dropped by hand).
void passoIndexados(QSqlDatabase& db, IndicesNaoCriados& falhas)
{
    for (const auto& [i, criacao] : indicesPorCriar(db))
        criaIndice(db, *i, criacao, falhas);
}

// A file's indexes of texts rebuilt folding every letter, once every index
// of the layout is there; the unique ones whose rows would then repeat are
// reported, and the file stays as it was.
void passoDobra(QSqlDatabase& db, IndicesNaoCriados& falhas)
{
    for (const Dialecto::Repetidos& r : Dialecto::de(db).dobraTodasLetras(db))
        falhas.push_back({r.indice, r.tabela, r.colunas.join(QStringLiteral(", ")), r.valores});
}

void textosCapa(QSqlDatabase& db)
{
    QSqlQuery q = Sql::executa(
        db, QStringLiteral("SELECT rowid, Local, DescPagRosto, DescRecRosto, DescRecTesouRosto, DescRodapeRosto "
                           "FROM configura ORDER BY rowid LIMIT 1"));
    if (!q.next())
        return;
    const qint64 linha = q.value(0).toLongLong();
    const QString local = Sql::texto(q.value(1));
    const QString campos[] = {QStringLiteral("DescPagRosto"), QStringLiteral("DescRecRosto"),
                              QStringLiteral("DescRecTesouRosto"), QStringLiteral("DescRodapeRosto")};
    const QString textos[] = {QStringLiteral("Pague o tesoureiro em ") + local + SufixoCapa,
                              QStringLiteral("Recebi do tesoureiro em ") + local + SufixoCapa,
                              QStringLiteral("Recebeu o tesoureiro em ") + local + SufixoCapa, RodapeCapa};
    for (int i = 0; i < 4; ++i) {
        if (!Sql::texto(q.value(2 + i)).isEmpty())
            continue;
        Sql::executa(db, QStringLiteral("UPDATE configura SET %1 = ? WHERE rowid = ?").arg(campos[i]),
                     {textos[i], linha});
    }
}

// Column retypes (CamposGarantidos): the column is only made when missing.
void garanteColuna(QSqlDatabase& db, const CampoDeTabela& c)
{
    AcrescentaCampo(db, L(c.tabela), L(c.campo), c.tipo, c.tamanho, false);
}

void passoCampos(QSqlDatabase& db, IndicesNaoCriados& falhas)
{
    garanteColuna(db, CamposGarantidos[0]); // linReq.descricao
    acrescentaCampos(db, CamposIlhasECapa);
    if (!tabelaNoFicheiro(db, QStringLiteral("configura")).isEmpty())
        textosCapa(db);
    acrescentaCampos(db, CamposConfiguracao);
    garanteColuna(db, CamposGarantidos[1]); // tabpostal.Codigo
    criaIndice(db, indicePostal(), falhas); // the postal codes' key, after every upgrade
    garanteColuna(db, CamposGarantidos[2]); // fornecedor.CodPost
    acrescentaCampos(db, CamposDiversos);
    // The rows' Portaria flags and heading codes are put right after the
    // step, batch by batch (ActualizacaoLinhas).
    garanteColuna(db, CamposGarantidos[3]); // History.Observa
    acrescentaCampos(db, CamposCorreio);
    // Any other field of the layout a year lacks (dropped by hand, a damaged
    // year): a statement that needs it is sent here.
    passoCamposDoEsquema(db);
}

// The tables of the year the steps change, as the year spells them.
struct TabelasMudadas {
    QStringList alteradas; // a field or a counter to add
    QStringList escritas;  // rows fixed, an index to make, statistics
    bool tabelasEmFalta = false; // a table to make (the marks' one too)
};

TabelasMudadas tabelasMudadas(QSqlDatabase& db)
{
    const Dialecto dialecto = Dialecto::de(db);
    TabelasMudadas r;
    for (const Tabela& t : tabelasNovas())
        r.tabelasEmFalta = r.tabelasEmFalta || tabelaNoFicheiro(db, t.nome).isEmpty();
    r.tabelasEmFalta = r.tabelasEmFalta || dialecto.faltamMarcasGravacao(db) || !faltamDoEsquema(db).empty();
    for (const CamposEmFalta& f : camposEmFalta(db))
        if (!r.alteradas.contains(f.tabela))
            r.alteradas << f.tabela;
    const auto alterada = [&](const CampoDeTabela& c) {
        const QString t = tabelaNoFicheiro(db, L(c.tabela));
        if (!t.isEmpty() && !r.alteradas.contains(t) && !Dialecto::temColuna(dialecto.colunas(db, t), L(c.campo)))
            r.alteradas << t;
    };
    const auto alteradas = [&](const auto& campos) {
        for (const CampoDeTabela& c : campos)
            alterada(c);
    };
    alteradas(CamposGarantidos);
    alteradas(CamposIlhasECapa);
    alteradas(CamposConfiguracao);
    alteradas(CamposDiversos);
    alteradas(CamposCorreio);
    const auto escrita = [&](const QString& tabela) {
        const QString t = tabelaNoFicheiro(db, tabela);
        if (!t.isEmpty() && !r.alteradas.contains(t) && !r.escritas.contains(t))
            r.escritas << t;
    };
    for (const auto& [i, criacao] : indicesPorCriar(db))
        escrita(i->tabela);
    // The cover texts passoCampos writes. (The rows' flags and codes are put
    // right after the step, in batches the stations' saves wait for a
    // moment only; the server's statistics take a lock their reads and
    // writes never wait for.)
    escrita(L("configura"));
    return r;
}

// Whether repeated values in the rows keep the unique index from being
// made: rows alike in all its columns, none of them Null (which the index
// lets repeat), as the columns compare.
bool impedido(QSqlDatabase& db, const Esquema::Indice& i)
{
    const QString tabela = tabelaNoFicheiro(db, i.tabela);
    const QStringList& colunas = i.colunas;
    return Sql::existe(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 IS NOT NULL GROUP BY %3 HAVING count(*) > 1")
                               .arg(tabela, colunas.join(QStringLiteral(" IS NOT NULL AND ")),
                                    colunas.join(QStringLiteral(", "))));
}

void executaNoFicheiro(QSqlDatabase& db, const std::function<void()>& trabalho)
{
    Transacao t(db);
    trabalho();
    Dialecto::de(db).renovaDireitos(db);
    t.commit();
}

// What a try on a server asked of the stations: the tables it changes, and
// whether it had them.
struct Toma {
    TabelasMudadas tabelas;
    bool tomadas = false;
};

// One try on a server (DialectoMudanca): the tables held first, then the
// work.
void executaNoServidor(QSqlDatabase& db, const std::function<void()>& trabalho, Toma& toma)
{
    const Dialecto dialecto = Dialecto::de(db);
    // Running it again is harmless: an upgraded year does not change.
    DialectoMudanca::emTransaccao(
        db,
        [&] {
            // The layout read once for the try, and again after each change: a
            // try undone leaves nothing of what it read.
            const Dialecto::CatalogoGuardado catalogo(db);
            toma.tabelas = tabelasMudadas(db);
            DialectoMudanca::tomaTabelas(db, toma.tabelas.alteradas, toma.tabelas.escritas, EsperaTabelas);
            toma.tomadas = true;
            PontoParagem::passa("actualizacao.tabelas");
            trabalho();
            dialecto.renovaDireitos(db);
            PontoParagem::passa("actualizacao.confirma");
        },
        QStringLiteral("A ligação ao servidor perdeu-se enquanto a actualização era confirmada: o ano pode ter "
                       "ficado actualizado ou como estava. Repita a actualização: num ano já actualizado nada muda."));
}

// On a server, tried again while the tables it changes are not had, for
// prazoServidor: the stations' writes go through between the tries.
std::atomic<int> prazoServidor{10000};

// A sentence said after the upgrade's "not upgraded:".
ErroBD naoActualizado(int numero, QString porque)
{
    if (!porque.isEmpty())
        porque[0] = porque[0].toLower();
    return ErroBD(numero, QStringLiteral("O ano não foi actualizado: %1 Nada foi alterado.").arg(porque))
        .marcaDetalheVisivel();
}

// Who holds what a try waited for (the tables it could not have, or a row
// or a key met past them), asked once the try let everything go (a second
// connection watching the try's wait would cost a session, and sign-on, a
// try), judged as a save judges the holders of its row: a stalled one is
// waited for to the bound and ended (SessoesParadas).
Libertacao libertaTentativa(QSqlDatabase& db, const ErroBD& e, const Toma& toma, QList<Titular>& vivos)
{
    const QString quem = QStringLiteral("A actualização do ano");
    if (toma.tomadas)
        return esperaSessoesParadas(e, quem, &vivos);
    return esperaSessoesParadas(
        db, [&] { return titularesTabelas(db, toma.tabelas.alteradas, toma.tabelas.escritas); }, quem, &vivos);
}

void repeteNoServidor(QSqlDatabase& db, const std::function<void()>& trabalho)
{
    QDeadlineTimer prazo(prazoServidor.load());
    QElapsedTimer desde;
    desde.start();
    for (int vez = 0;; ++vez) {
        Toma toma;
        QList<Titular> vivos;
        try {
            executaNoServidor(db, trabalho, toma);
            return;
        } catch (const ErroBD& e) {
            // Any locking error: a table not had in time, or a lock met
            // past them (a deadlock, a table the plan missed).
            if (e.numero() != ErroBD::FicheiroBloqueado || e.detalheVisivel())
                throw;
            // A stalled holder ended: the tries count anew. One the user
            // may not end, or a session that could not act as the owner
            // again, stops the upgrade, said.
            Libertacao libertacao = Libertacao::Retida;
            try {
                libertacao = libertaTentativa(db, e, toma, vivos);
            } catch (const ErroBD& porque) {
                if (!porque.detalheVisivel())
                    throw;
                throw naoActualizado(porque.numero(), porque.detalhe());
            }
            if (libertacao == Libertacao::Libertada) {
                prazo = QDeadlineTimer(prazoServidor.load());
                desde.start();
                continue;
            }
            if (prazo.hasExpired()) {
                // Named, the holders that kept the tables since before the
                // first try: a busy office's saves, each begun since, come
                // and go.
                QList<Titular> antigos;
                for (const Titular& t : vivos)
                    if (t.transaccaoMs >= desde.elapsed())
                        antigos.append(t);
                // Holders whose state the server does not show the user:
                // whether they are stalled cannot be told, and he is told
                // which right he lacks.
                const QString ocultos = antigos.isEmpty() ? textoOcultos(db, vivos) : QString();
                if (!ocultos.isEmpty())
                    throw naoActualizado(ErroBD::FicheiroBloqueado, ocultos);
                if (antigos.isEmpty())
                    throw ErroBD(ErroBD::FicheiroBloqueado,
                                 QStringLiteral("O ano não foi actualizado: os postos de trabalho não deixaram livres, "
                                                "por um momento que fosse, as tabelas que a actualização muda. Nada "
                                                "foi alterado; repita a actualização."))
                        .marcaDetalheVisivel();
                throw ErroBD(ErroBD::FicheiroBloqueado,
                             QStringLiteral("O ano não foi actualizado: o que a actualização muda está retido, desde "
                                            "antes de ela começar, por outras sessões do servidor: %1. Nada foi "
                                            "alterado; repita a actualização quando essas sessões acabarem.")
                                 .arg(textoTitulares(antigos)))
                    .marcaDetalheVisivel();
            }
        }
        // The stations that waited for the tables take them first.
        PontoParagem::passa("actualizacao.repete");
        QThread::msleep(static_cast<unsigned long>(100 + QRandomGenerator::global()->bounded(100 + 50 * qMin(vez, 4))));
    }
}

// Runs the work in one transaction: all of it is kept, or none. What it
// made, the workstations of a server year may use as they do the rest.
void numaTransaccao(QSqlDatabase& db, const std::function<void()>& trabalho)
{
    try {
        if (Dialecto::de(db).motor() == Dialecto::Motor::PostgreSQL)
            repeteNoServidor(db, trabalho);
        else
            executaNoFicheiro(db, trabalho);
    } catch (...) {
        // A folding of every letter undone with the rest: the connection
        // folds as the file does again.
        try {
            Ligacao::acertaDobra(db);
        } catch (const ErroBD&) {
            // The first failure is the one to report.
        }
        throw;
    }
}

} // namespace

bool AcrescentaCampo(QSqlDatabase& db, const QString& tabela, const QString& campo, int tipo, int tamanho,
                     bool contador)
{
    Q_UNUSED(tamanho); // the engine does not limit the size of a text
    const QString nome = tabelaNoFicheiro(db, tabela);
    const bool eContador = tipo == Longo && contador;
    const QString tipoSql = declaracao(tipo, false, campo);
    if (nome.isEmpty() || tipoSql.isEmpty() || campo.isEmpty())
        return false;
    Sql::exigeIdentificador(campo);
    const Dialecto dialecto = Dialecto::de(db);
    const QList<Dialecto::Coluna> cols = dialecto.colunas(db, nome);
    if (Dialecto::temColuna(cols, campo))
        return false;
    if (eContador) {
        for (const Dialecto::Coluna& c : cols) {
            if (c.chave)
                return false;
        }
        dialecto.acrescentaContador(db, nome, campo, colunasMontante(nome));
        return true;
    }
    executaEsquema(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(nome, campo, tipoSql));
    return true;
}

void actualizaTabelas(QSqlDatabase& db)
{
    numaTransaccao(db, [&] { passoTabelas(db); });
}

IndicesNaoCriados actualizaIndexados(QSqlDatabase& db)
{
    IndicesNaoCriados falhas;
    numaTransaccao(db, [&] {
        passoIndexados(db, falhas);
        passoDobra(db, falhas);
    });
    return falhas;
}

IndicesNaoCriados actualizaCampos(QSqlDatabase& db)
{
    IndicesNaoCriados falhas;
    ActualizacaoLinhas::Limites linhas;
    numaTransaccao(db, [&] {
        passoCampos(db, falhas);
        linhas = ActualizacaoLinhas::limites(db);
    });
    ActualizacaoLinhas::acerta(db, linhas);
    return falhas;
}

IndicesNaoCriados actualiza(QSqlDatabase& db)
{
    IndicesNaoCriados falhas;
    ActualizacaoLinhas::Limites linhas;
    numaTransaccao(db, [&] {
        // A server year made by an earlier version holds its functions.
        Dialecto::de(db).actualizaFuncoes(db);
        passoTabelas(db);
        passoIndexados(db, falhas);
        passoCampos(db, falhas);
        // An index on a field that only the field step added to an older
        // table is made now rather than on the next upgrade.
        passoIndexados(db, falhas);
        passoDobra(db, falhas);
        const QString estatisticas = Dialecto::de(db).estatisticas();
        if (!estatisticas.isEmpty())
            Sql::executa(db, estatisticas);
        linhas = ActualizacaoLinhas::limites(db);
    });
    ActualizacaoLinhas::acerta(db, linhas);
    return falhas;
}

Falta falta(QSqlDatabase& db, int passos)
{
    const Dialecto::CatalogoGuardado catalogo(db);
    const TabelasMudadas t = tabelasMudadas(db);
    Falta r;
    r.campos = (passos & PassoCampos) && !t.alteradas.isEmpty();
    r.tabelas = (passos & PassoTabelas) && t.tabelasEmFalta;
    for (const auto& [i, criacao] : indicesPorCriar(db)) {
        // The fields step makes the postal codes' key too.
        const bool postal = i == &indicePostal();
        if (!(passos & PassoIndexados) && !((passos & PassoCampos) && postal))
            continue;
        if (i->unico && impedido(db, *i))
            r.impedidos.push_back(naoCriado(*i));
        else if (postal && !(passos & PassoIndexados))
            r.campos = true;
        else
            r.indexados = true;
    }
    return r;
}

std::vector<Defeito> verifica(QSqlDatabase& db)
{
    const Dialecto::CatalogoGuardado catalogo(db);
    const Dialecto dialecto = Dialecto::de(db);
    std::vector<Defeito> r;
    for (const Esquema::Tabela& t : tabelasDoAno())
        if (tabelaNoFicheiro(db, t.nome).isEmpty()) {
            const QString outro = dialecto.outroObjecto(db, t.nome);
            const Defeito::Tipo tipo = outro.isEmpty() ? Defeito::Tipo::Tabela : Defeito::Tipo::NaoETabela;
            r.push_back({tipo, t.nome, outro, {}, false});
        }
    for (const CamposEmFalta& f : camposEmFalta(db))
        for (const Esquema::Coluna& c : f.faltam)
            r.push_back({Defeito::Tipo::Campo, f.definicao->nome, c.nome, {}, false});
    // An index of a table the year lacks comes with the table.
    const QStringList indices = dialecto.indices(db);
    for (const Esquema::Indice& i : indicesDoAno()) {
        if (indices.contains(i.nome, Qt::CaseInsensitive) || tabelaNoFicheiro(db, i.tabela).isEmpty())
            continue;
        // Its rows are asked only when its columns are there.
        const bool semRepetidos = !i.unico || criacaoIndice(db, i, indices).isEmpty() || !impedido(db, i);
        r.push_back({Defeito::Tipo::Indice, i.tabela, i.nome, i.colunas.join(QStringLiteral(", ")), !semRepetidos});
    }
    if (dialecto.motor() == Dialecto::Motor::PostgreSQL) {
        if (dialecto.faltamMarcasGravacao(db))
            r.push_back({Defeito::Tipo::Marcas, {}, {}, {}, false});
        if (Sql::sim(Sql::valor(db, Dialecto::faltamFuncoes())))
            r.push_back({Defeito::Tipo::Funcoes, {}, {}, {}, false});
    }
    return r;
}

QString Defeito::texto() const
{
    switch (tipo) {
    case Tipo::NaoETabela:
        return QStringLiteral("A tabela %1 é neste ano %2 (um ano danificado): a actualização não o corrige. Reponha "
                              "a tabela (de uma cópia de segurança do ano, por exemplo); ou mude o nome a esse "
                              "objecto, ou apague-o, e a actualização faz a tabela, vazia.")
            .arg(tabela, nome);
    case Tipo::Tabela:
        return QStringLiteral("Falta a tabela %1: a actualização fá-la, com os seus indexados.").arg(tabela);
    case Tipo::Campo:
        return QStringLiteral("Falta o campo %1 da tabela %2: a actualização fá-lo.").arg(nome, tabela);
    case Tipo::Indice:
        return impedido ? QStringLiteral("Falta o indexado %1 da tabela %2 (%3): há valores repetidos em %3, que o "
                                         "impedem; corrija-os e a actualização fá-lo.")
                              .arg(nome, tabela, colunas)
                        : QStringLiteral("Falta o indexado %1 da tabela %2 (%3): a actualização fá-lo.")
                              .arg(nome, tabela, colunas);
    case Tipo::Marcas:
        return QStringLiteral("Falta a tabela das marcas das gravações ou a das sessões paradas (esquema "
                              "publ_gravacoes): a actualização fá-la.");
    case Tipo::Funcoes:
        return QStringLiteral("As funções do programa no ano são de outra versão, ou falta alguma: a actualização "
                              "fá-las de novo.");
    }
    return {};
}

QString textoIndicesNaoCriados(const IndicesNaoCriados& falhas)
{
    // The repeated values as the message shows them, the first ones only
    // when there are many.
    const auto listaValores = [](const QStringList& valores) {
        constexpr qsizetype Mostrados = 10;
        QString r = u'"' + valores.first(qMin(valores.size(), Mostrados)).join(QStringLiteral("\", \"")) + u'"';
        if (valores.size() > Mostrados)
            r += QStringLiteral(" e mais %1").arg(valores.size() - Mostrados);
        return r;
    };
    QString texto;
    for (const IndiceNaoCriado& f : falhas) {
        if (f.valores.isEmpty())
            texto += QStringLiteral("\nNão foi possível criar o indexado %1 da tabela %2: há valores repetidos em %3.")
                         .arg(f.indice, f.tabela, f.coluna);
        else
            texto += QStringLiteral("\nNão foi possível refazer o indexado %1 da tabela %2: sem distinguir "
                                    "maiúsculas de minúsculas, também nas letras acentuadas, há valores repetidos "
                                    "em %3 (%4).")
                         .arg(f.indice, f.tabela, f.coluna, listaValores(f.valores));
    }
    return texto + QStringLiteral("\nCorrija os valores repetidos e repita a actualização.");
}

int definePrazoServidor(int ms) { return prazoServidor.exchange(ms); }

int prazoServidorMs() { return prazoServidor.load(); }

bool fazTabela(const QString& tabela) { return eTabelaNova(tabela) || doEsquema(tabela); }

bool fazCampo(const QString& campo, const QString& tabela)
{
    const auto igual = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    const auto daTabela = [&](const QString& t) { return tabela.isEmpty() || igual(t, tabela); };
    for (const Esquema::Tabela& t : tabelasDoAno())
        for (const Esquema::Coluna& c : t.colunas)
            if (daTabela(t.nome) && igual(c.nome, campo))
                return true;
    bool feito = false;
    const auto procura = [&](const auto& campos) {
        for (const CampoDeTabela& c : campos)
            feito = feito || (daTabela(L(c.tabela)) && igual(L(c.campo), campo));
    };
    procura(CamposGarantidos);
    procura(CamposIlhasECapa);
    procura(CamposConfiguracao);
    procura(CamposDiversos);
    procura(CamposCorreio);
    return feito;
}

} // namespace ActualizacaoEsquema
