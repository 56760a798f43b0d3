#include "core/Dialecto.h"

#include "core/ActualizacaoEsquema.h"
#include "core/FicheiroAno.h"
#include "core/HandleSqlite.h"
#include "core/Ligacao.h"
#include "core/Pq.h"

#include <QAtomicInteger>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

// Each engine's results in the program's error numbers (those of the engine
// the program first ran on), by which its messages are keyed.

namespace {

const QString TextoSemLigacao = QStringLiteral("Não foi possível ligar ao servidor da base de dados.");
const QString TextoLigacaoPerdida = QStringLiteral("Perdeu-se a ligação ao servidor da base de dados.");
const QString TextoNadaGravado =
    QStringLiteral("Perdeu-se a ligação ao servidor da base de dados.\nNada foi gravado: pode gravar de novo.");
const QString TextoGravacaoIncerta =
    QStringLiteral("Perdeu-se a ligação ao servidor da base de dados no momento de gravar, e não foi possível "
                   "saber depois se o servidor a fez: a gravação pode ter sido feita.\nQuando o servidor voltar "
                   "a responder, procure o que gravou (abra de novo a janela, ou veja o Histórico) antes de o "
                   "gravar outra vez.");
const QString TextoSenhaInvalida = QStringLiteral("O servidor recusou o utilizador ou a palavra-passe.");

// A table the server does not find: missing, or one the role may not see;
// the same of a function (or an operator).
constexpr const char* EstadoSemTabela = "42P01";
constexpr const char* EstadoSemFuncao = "42883";
constexpr const char* EstadoSemColuna = "42703";

// A refused connection carries no SQLSTATE to the client: its message says
// what failed.
int numeroDeLigacaoRecusada(const QString& mensagem)
{
    if (mensagem.contains(QLatin1String("password authentication failed")) ||
        mensagem.contains(QLatin1String("no password supplied")) ||
        mensagem.contains(QLatin1String("authentication failed")) ||
        (mensagem.contains(QLatin1String("role \"")) && mensagem.contains(QLatin1String("does not exist"))))
        return ErroBD::SenhaInvalida;
    if (mensagem.contains(QLatin1String("database \"")) && mensagem.contains(QLatin1String("does not exist")))
        return ErroBD::NaoEncontroFicheiro;
    // The role may not connect to that database (no CONNECT on it).
    if (mensagem.contains(QLatin1String("permission denied for database")))
        return ErroBD::PermissaoNegada;
    return ErroBD::SemLigacaoServidor;
}

// "ao ano 2026 (base de dados publ2026)", or the database alone when its
// name holds no year (the server's own).
QString anoDaBase(const QSqlDatabase& db)
{
    const QString base = db.databaseName();
    const QString ano = FicheiroAno::anoDoNome(base);
    return FicheiroAno::anoValido(ano) ? QStringLiteral("ao ano %1 (base de dados %2)").arg(ano, base)
                                       : QStringLiteral("à base de dados %1").arg(base);
}

// The last part of a name an engine's message gives qualified ("f.CodPost",
// "main.bancos"): the alias or schema before it means nothing to the clerk.
QString semPrefixo(const QString& nome)
{
    return nome.mid(nome.lastIndexOf(u'.') + 1);
}

// A statement that asked for what this version's years do not have (a
// table or a field of no table of the layout, a function the program does
// not define): a fault of the program, which no upgrade of the year puts
// right.
ErroBD erroDoPrograma(int numero, const QString& falta)
{
    return ErroBD(numero, QStringLiteral("O programa pediu %1, que os anos desta versão não têm: é um erro do "
                                         "programa, que a actualização do ano não corrige. Comunique-o a quem "
                                         "mantém o programa.")
                              .arg(falta))
        .marcaDetalheVisivel();
}

ErroBD anoDesactualizado(const QString& falta)
{
    return ErroBD(ErroBD::BaseDesactualizada,
                  QStringLiteral("Este ano, feito por uma versão anterior do programa, não tem %1. %2.")
                      .arg(falta, ErroBD::textoActualizacao()))
        .marcaDetalheVisivel();
}

// What a statement met missing, from the engine's message, which it gives in
// the server's language: in English each engine's wording names the table
// or field; otherwise the detail says what is missing without its name.
// Either way the engine's own text stays out of what the clerk reads. The
// upgrade is named only for what it makes (ActualizacaoEsquema::fazTabela,
// fazCampo); a table or field it does not make, the program asked for
// wrongly.
ErroBD faltaNoAno(const QString& mensagem)
{
    struct Forma {
        const char* padrao;
        int tabela; // the group of the table's name, or -1
        int campo;  // the group of the field's name, or -1
    };
    static const Forma formas[] = {
        {R"re(table "?([^"\s]+)"? has no column named "?([^"\s]+))re", 1, 2},
        {R"re(no such column: "?([^"\s]+))re", -1, 1},
        {R"re(no such table: "?([^"\s]+))re", 1, -1},
        {R"re(column "?([^"\s]+)"? of relation "([^"]+)" does not exist)re", 2, 1},
        {R"re(column "?([^"\s]+)"? does not exist)re", -1, 1},
        {R"re(relation "([^"]+)" does not exist)re", 1, -1},
    };
    for (const Forma& f : formas) {
        const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(f.padrao)).match(mensagem);
        if (!m.hasMatch())
            continue;
        const QString qualificada = f.tabela < 0 ? QString() : m.captured(f.tabela);
        const QString tabela = semPrefixo(qualificada);
        const QString campo = f.campo < 0 ? QString() : semPrefixo(m.captured(f.campo));
        if (campo.isEmpty()) {
            const QString falta = QStringLiteral("a tabela %1").arg(tabela);
            // The tables of a server year's writes, beside its layout, the
            // upgrade makes too.
            return Dialecto::tabelaDasGravacoes(qualificada) || ActualizacaoEsquema::fazTabela(tabela)
                       ? anoDesactualizado(falta)
                       : erroDoPrograma(ErroBD::TabelaNaoExiste, falta);
        }
        const QString falta = tabela.isEmpty() ? QStringLiteral("o campo %1").arg(campo)
                                               : QStringLiteral("o campo %1 (tabela %2)").arg(campo, tabela);
        return ActualizacaoEsquema::fazCampo(campo, tabela) ? anoDesactualizado(falta)
                                                            : erroDoPrograma(ErroBD::ChamadaInvalida, falta);
    }
    return anoDesactualizado(QStringLiteral("uma tabela ou um campo desta versão"));
}

// What `pergunta` finds asked on a connection of its own, as the failed one
// may be inside a transaction the failure aborted; none when it cannot be
// asked.
template <class R>
std::optional<R> noutraLigacao(const QSqlDatabase& db, const std::function<R(QSqlDatabase&)>& pergunta)
{
    static QAtomicInteger<int> vezes;
    const QString nome = QStringLiteral("publ_pg_pergunta_%1").arg(vezes.fetchAndAddRelaxed(1));
    std::optional<R> r;
    {
        QSqlDatabase outra = QSqlDatabase::cloneDatabase(db, nome);
        if (outra.open()) {
            try {
                r = pergunta(outra);
            } catch (const ErroBD&) {
                // Not asked: the caller says what it can without it.
            }
        }
        outra.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return r;
}

// The answer of a statement of one value, so asked.
std::optional<bool> perguntaNoutraLigacao(const QSqlDatabase& db, const QString& sql)
{
    return noutraLigacao<std::optional<bool>>(db, [&sql](QSqlDatabase& outra) -> std::optional<bool> {
               QSqlQuery q(outra);
               if (q.exec(sql) && q.next())
                   return q.value(0).toBool();
               return std::nullopt;
           })
        .value_or(std::nullopt);
}

// A table of the layout that the year holds as another kind of object (`oQue`,
// "uma vista"): a damaged year, which the upgrade refuses to make whole.
ErroBD naoETabela(const QString& tabela, const QString& oQue)
{
    return ErroBD(ErroBD::TabelaNaoExiste,
                  QStringLiteral("Este ano está danificado: %1 é nele %2, não a tabela que o programa usa, e a "
                                 "actualização do ano não o corrige. Comunique-o ao administrador, que repõe a "
                                 "tabela (de uma cópia de segurança do ano, por exemplo).")
                      .arg(tabela, oQue))
        .marcaDetalheVisivel();
}

// A write the engine refused because what it names is a view, in its words.
std::optional<ErroBD> escritaNumaVista(const QString& mensagem)
{
    static const QRegularExpression vista(QStringLiteral(
        R"re(cannot modify "?([^"\s]+)"? because it is a view|cannot (?:insert into|update|delete from) view "([^"]+)")re"));
    const QRegularExpressionMatch m = vista.match(mensagem);
    if (!m.hasMatch())
        return std::nullopt;
    return naoETabela(semPrefixo(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)), QStringLiteral("uma vista"));
}

// The relation a server's statement met without the column it named, when
// the year holds it as something other than a table.
std::optional<ErroBD> relacaoQueNaoETabela(const QString& mensagem, const QSqlDatabase& db)
{
    static const QRegularExpression relacao(QStringLiteral(R"re(relation "([^"]+)")re"));
    const QString nome = semPrefixo(relacao.match(mensagem).captured(1));
    if (nome.isEmpty())
        return std::nullopt;
    const QString oQue = noutraLigacao<QString>(db, [&nome](QSqlDatabase& outra) {
                             return Dialecto::de(outra).outroObjecto(outra, nome);
                         }).value_or(QString());
    if (oQue.isEmpty())
        return std::nullopt;
    return naoETabela(nome, oQue);
}

// A function, or an operator, the server did not find (42883). One of the
// program's own that a year holds an earlier version of, or lacks, the
// upgrade makes (Dialecto::actualizaFuncoes); a year that holds this
// version's has every one of them, so the statement asked for another, or
// with arguments none takes. The name is found in the message's first line
// as a call ("ucase(integer)"), which no language of the server's
// translates; the lines after it quote the statement.
ErroBD funcaoEmFalta(const QString& mensagem, const QSqlDatabase& db)
{
    static const QRegularExpression chamada(QStringLiteral(R"re(([\w.]+)\()re"));
    const QString nome = semPrefixo(chamada.match(mensagem.section(u'\n', 0, 0)).captured(1)).toLower();
    const QString falta = nome.isEmpty() ? QStringLiteral("uma função ou uma operação do servidor")
                                         : QStringLiteral("a função %1").arg(nome);
    // A year that cannot be asked is sent to the upgrade, which asks it.
    if (Dialecto::funcoesPrograma().contains(nome)
        && perguntaNoutraLigacao(db, Dialecto::faltamFuncoes()).value_or(true))
        return anoDesactualizado(falta);
    return erroDoPrograma(ErroBD::ChamadaInvalida, falta);
}

// The error of a number and the engine's message: its own detail for what
// the year lacks, the message, for the log, otherwise.
ErroBD erroDe(int numero, const QString& mensagem, const QString& detalhe)
{
    // A file's functions are the program's own, registered by each
    // connection (Ligacao): one it does not know is the program's fault.
    static const QRegularExpression semFuncao(QStringLiteral(R"re(no such function: (\w+))re"));
    if (const QRegularExpressionMatch m = semFuncao.match(mensagem); m.hasMatch())
        return erroDoPrograma(ErroBD::ChamadaInvalida, QStringLiteral("a função %1").arg(m.captured(1)));
    if (std::optional<ErroBD> e = escritaNumaVista(mensagem))
        return *e;
    return numero == ErroBD::BaseDesactualizada ? faltaNoAno(mensagem) : ErroBD(numero, detalhe);
}

// Whether the connection's role lacks what every workstation needs on a
// year: the use of its schema and the reading of each of its tables. Asked
// on a connection of its own, as the failed one may be inside a transaction
// the failure aborted. Without the schema's use the server passes over it in
// the search path, and every table reads as missing.
bool semDireitosNoAno(const QSqlDatabase& db)
{
    return perguntaNoutraLigacao(
               db, QStringLiteral("SELECT NOT has_schema_privilege(n.oid, 'USAGE') OR EXISTS (SELECT 1 FROM pg_class c "
                                  "WHERE c.relnamespace = n.oid AND c.relkind IN ('r', 'p') "
                                  "AND NOT has_table_privilege(c.oid, 'SELECT')) FROM pg_namespace n "
                                  "WHERE n.nspname = 'publ'"))
        .value_or(false);
}

// A role without its rights on the year says so, in place of a missing table
// or a bare refusal: what the clerk reads names the year and the remedy.
std::optional<ErroBD> erroDeAcesso(int numero, const QString& estado, const QSqlError& erro, const QSqlDatabase& db)
{
    if (numero == ErroBD::PermissaoNegada && erro.type() == QSqlError::ConnectionError)
        return ErroBD(ErroBD::PermissaoNegada,
                      QStringLiteral("O utilizador \"%1\" do servidor não tem acesso %2: o servidor não o deixa "
                                     "ligar-se a ela. Peça esse direito ao administrador do servidor.")
                          .arg(db.userName(), anoDaBase(db)))
            .marcaDetalheVisivel();
    if ((estado == QLatin1String(EstadoSemTabela) || estado == QLatin1String(EstadoSemFuncao)
         || numero == ErroBD::PermissaoNegada)
        && semDireitosNoAno(db))
        return ErroBD(ErroBD::PermissaoNegada,
                      QStringLiteral("O utilizador \"%1\" do servidor não tem acesso %2: faltam-lhe direitos sobre "
                                     "as tabelas do ano. Peça-os ao administrador do servidor.")
                          .arg(db.userName(), anoDaBase(db)))
            .marcaDetalheVisivel();
    return std::nullopt;
}

} // namespace

// A file's result code: the extended code where it tells more (a unique key),
// the primary family otherwise, then the message for what no code says.
int Dialecto::numeroDeSqlite(int codigo, const QString& mensagem, int erroSistema)
{
    const int primario = codigo & 0xff;
    if ((primario == SQLITE_IOERR || primario == SQLITE_CANTOPEN) && (erroSistema == ENOSPC || erroSistema == EDQUOT))
        return ErroBD::DiscoCheio;
    if (codigo == SQLITE_CONSTRAINT_UNIQUE || codigo == SQLITE_CONSTRAINT_PRIMARYKEY)
        return ErroBD::ChaveDuplicada;
    switch (primario) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ErroBD::FicheiroBloqueado;
    case SQLITE_FULL:
        return ErroBD::DiscoCheio;
    case SQLITE_NOTADB:
        return ErroBD::BaseDadosInvalida;
    case SQLITE_CORRUPT:
        return ErroBD::ProblemaBaseDados;
    case SQLITE_CANTOPEN:
        return ErroBD::NaoEncontroFicheiro;
    case SQLITE_IOERR:
        return ErroBD::ErroIO;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return ErroBD::PermissaoNegada;
    case SQLITE_NOMEM:
        return ErroBD::FaltaMemoria;
    case SQLITE_CONSTRAINT:
        if (mensagem.contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive))
            return ErroBD::ChaveDuplicada;
        break;
    default:
        break;
    }
    if (mensagem.contains(QLatin1String("no such function"), Qt::CaseInsensitive))
        return ErroBD::ChamadaInvalida;
    // A table or field a year an earlier release made lacks.
    if (mensagem.contains(QLatin1String("no such table"), Qt::CaseInsensitive)
        || mensagem.contains(QLatin1String("no such column"), Qt::CaseInsensitive)
        || mensagem.contains(QLatin1String("has no column named"), Qt::CaseInsensitive))
        return ErroBD::BaseDesactualizada;
    // A sum (SUM, abs, somames) beyond 64 bits: the file is sound, the
    // amounts are too large.
    if (mensagem.contains(QLatin1String("integer overflow"), Qt::CaseInsensitive))
        return ErroBD::Transbordo;
    if (mensagem.contains(QString::fromUtf8(ErroBD::TextoConversaoInvalida)))
        return ErroBD::ConversaoInvalida;
    return ErroBD::ProblemaBaseDados;
}

ErroBD Dialecto::erroSqlite(sqlite3* h, int codigo)
{
    const QString mensagem = QString::fromUtf8(h ? sqlite3_errmsg(h) : sqlite3_errstr(codigo));
    return erroDe(numeroDeSqlite(codigo, mensagem, h ? sqlite3_system_errno(h) : 0), mensagem, mensagem);
}

ErroBD Dialecto::erroSqlite(const QSqlError& erro, sqlite3* h)
{
    bool ok = false;
    const int codigo = erro.nativeErrorCode().toInt(&ok);
    const int resultado = ok ? codigo : SQLITE_ERROR;
    int erroSistema = 0;
    // SQLite keeps the errno of its last failed file operation; it speaks
    // only for the I/O and cannot-open families.
    const int primario = resultado & 0xff;
    if (h && (primario == SQLITE_IOERR || primario == SQLITE_CANTOPEN || primario == SQLITE_FULL))
        erroSistema = sqlite3_system_errno(h);
    const QString texto = erro.text();
    const QString mensagem = erro.databaseText() + u' ' + texto;
    return erroDe(numeroDeSqlite(resultado, mensagem, erroSistema), mensagem, texto);
}

int Dialecto::numeroDeSqlstate(const QString& sqlstate, const QString& mensagem)
{
    struct Par {
        const char* estado;
        int numero;
    };
    static const Par pares[] = {
        {"23505", ErroBD::ChaveDuplicada},
        // Serialization failure, deadlock, a lock not had in time, a database
        // in use by others, a statement cancelled by its time limit.
        {"40001", ErroBD::FicheiroBloqueado},
        {"40P01", ErroBD::FicheiroBloqueado},
        {"55P03", ErroBD::FicheiroBloqueado},
        {"55006", ErroBD::FicheiroBloqueado},
        {"57014", ErroBD::FicheiroBloqueado},
        {"53100", ErroBD::DiscoCheio},
        {"53200", ErroBD::FaltaMemoria},
        {"3D000", ErroBD::NaoEncontroFicheiro},
        {"42P04", ErroBD::FicheiroJaExiste},
        {"28P01", ErroBD::SenhaInvalida},
        {"28000", ErroBD::SenhaInvalida},
        // The server shutting down or not yet taking connections.
        {"57P01", ErroBD::SemLigacaoServidor},
        {"57P02", ErroBD::SemLigacaoServidor},
        {"57P03", ErroBD::SemLigacaoServidor},
        // A table or a column missing.
        {EstadoSemTabela, ErroBD::BaseDesactualizada},
        {EstadoSemColuna, ErroBD::BaseDesactualizada},
        {"22003", ErroBD::Transbordo},
        {"42501", ErroBD::PermissaoNegada},
        {"25006", ErroBD::PermissaoNegada},
        {"58030", ErroBD::ErroIO},
    };
    for (const Par& p : pares)
        if (sqlstate == QLatin1String(p.estado))
            return p.numero;
    if (sqlstate.startsWith(QLatin1String("08")))
        return ErroBD::SemLigacaoServidor;
    if (sqlstate.isEmpty())
        return numeroDeLigacaoRecusada(mensagem);
    return ErroBD::ProblemaBaseDados;
}

const QString& Dialecto::textoLigacaoPerdida() { return TextoLigacaoPerdida; }
const QString& Dialecto::textoNadaGravado() { return TextoNadaGravado; }
const QString& Dialecto::textoGravacaoIncerta() { return TextoGravacaoIncerta; }

pg_result* Dialecto::exigeCorrido(const QSqlDatabase& db, pg_conn* c, pg_result* r)
{
    const ExecStatusType estado = pq::PQresultStatus(r);
    if (estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK)
        return r;
    const ErroBD erro = erroServidor(db, c, r);
    pq::PQclear(r);
    throw erro;
}

bool Dialecto::instrucaoVelha(const pg_result* r)
{
    if (!r)
        return false;
    const char* estado = pq::PQresultErrorField(r, PG_DIAG_SQLSTATE);
    if (!estado || qstrcmp(estado, "0A000") != 0)
        return false;
    // "cached plan must not change result type", told apart from the other
    // refusals of that class (a feature the server lacks) in either of two
    // ways: by the server's function that raises it, whose name no language
    // of the server's messages translates; or, where a server names another
    // function or none (a release that moved the check), by the message in
    // the server's own English.
    const char* funcao = pq::PQresultErrorField(r, PG_DIAG_SOURCE_FUNCTION);
    const char* mensagem = pq::PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
    return (funcao && qstrcmp(funcao, "RevalidateCachedQuery") == 0)
        || (mensagem && std::strstr(mensagem, "cached plan") != nullptr);
}

ErroBD Dialecto::erroServidor(const QSqlDatabase& db, pg_conn* c, const pg_result* r)
{
    const char* estado = r ? pq::PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const char* mensagem = r ? pq::PQresultErrorMessage(r) : pq::PQerrorMessage(c);
    const QString texto = QString::fromUtf8(mensagem ? mensagem : "");
    ErroBD e = Dialecto(Motor::PostgreSQL)
                   .erro(QSqlError(texto, texto, QSqlError::StatementError, QString::fromLatin1(estado ? estado : "")),
                         db);
    if (instrucaoVelha(r))
        e.marcaRepetir();
    return e;
}

ErroBD Dialecto::erro(const QSqlError& erro, const QSqlDatabase& db) const
{
    if (motor_ == Motor::SQLite)
        return erroSqlite(erro, handleSqlite(db));
    const QString estado = erro.nativeErrorCode();
    const QString mensagem = erro.databaseText().trimmed();
    int numero = numeroDeSqlstate(estado, mensagem);
    if (std::optional<ErroBD> e = erroDeAcesso(numero, estado, erro, db))
        return *e;
    // A statement on a connection the server has dropped fails in the
    // client, without a SQLSTATE.
    if (estado.isEmpty() && erro.type() != QSqlError::ConnectionError) {
        PGconn* c = ligacaoServidor(db);
        numero = c && pq::PQstatus(c) == CONNECTION_OK ? ErroBD::ProblemaBaseDados : ErroBD::SemLigacaoServidor;
        if (numero == ErroBD::SemLigacaoServidor)
            return ErroBD(numero, Ligacao::escritaAberta(db) ? TextoNadaGravado : TextoLigacaoPerdida);
    }
    switch (numero) {
    case ErroBD::SenhaInvalida:
        return ErroBD(numero, TextoSenhaInvalida);
    case ErroBD::SemLigacaoServidor:
        if (estado.isEmpty() && erro.type() == QSqlError::ConnectionError)
            return ErroBD(numero, TextoSemLigacao);
        return ErroBD(numero, Ligacao::escritaAberta(db) ? TextoNadaGravado : TextoLigacaoPerdida);
    case ErroBD::BaseDesactualizada:
        // A table missing is no view; a view may lack a table's column.
        if (std::optional<ErroBD> e = estado == QLatin1String(EstadoSemColuna)
                                          ? relacaoQueNaoETabela(mensagem, db)
                                          : std::nullopt)
            return *e;
        return faltaNoAno(mensagem);
    default: {
        if (estado == QLatin1String(EstadoSemFuncao))
            return funcaoEmFalta(mensagem, db);
        if (std::optional<ErroBD> e = escritaNumaVista(mensagem))
            return *e;
        ErroBD e(numero, mensagem.isEmpty() ? erro.text() : mensagem);
        if (estado == QLatin1String("40001") || estado == QLatin1String("40P01"))
            e.marcaRepetir();
        else if (estado == QLatin1String("55P03"))
            e.marcaBloqueada(db.connectionName(), mensagem);
        return e;
    }
    }
}
