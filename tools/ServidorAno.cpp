// A year's database on a PostgreSQL server, for the administrator:
//
//   publ_servidor cria --host H [--porta P] --utilizador U [--tls M] [--ano AAAA] [--papel R]
//       makes the database publ<year> with the program's whole layout (as
//       U, who may create databases); with --papel, the workstations' role R
//       too (made when missing, with the password in PUBL_PAPEL_PALAVRA_PASSE,
//       and the right to create databases, which the year change needs) and R
//       the owner of the new year, so that its stations write and upgrade it. A year the server holds already is left as it is.
//   publ_servidor verifica --host H [--porta P] --utilizador U [--tls M] [--ano AAAA]
//       opens the year as a workstation does and reads its users.
//
// U's password comes from libpq (~/.pgpass, PGPASSFILE, PGPASSWORD): never
// from the command line, which others on the machine can read.

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "core/Ligacao.h"
#include "core/LocalAno.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>
#include <QTextStream>

namespace {

QTextStream& saida()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& erros()
{
    static QTextStream s(stderr);
    return s;
}

[[noreturn]] void recusa(const QString& texto) { throw ErroBD(ErroBD::ChamadaInvalida, texto); }

// The statements that give every object of the year's schema to the role;
// the extension's own objects stay the extension's.
const char* const DonoDoEsquema =
    "SELECT format('ALTER SCHEMA %I OWNER TO %I', nspname, CAST(? AS TEXT)) FROM pg_namespace WHERE nspname = 'publ' "
    "UNION ALL "
    "SELECT format('ALTER %s publ.%I OWNER TO %I', CASE c.relkind WHEN 'v' THEN 'VIEW' WHEN 'S' THEN 'SEQUENCE' "
    "ELSE 'TABLE' END, c.relname, CAST(? AS TEXT)) "
    "FROM pg_class c WHERE c.relnamespace = 'publ'::regnamespace AND c.relkind IN ('r', 'p', 'v', 'S') "
    // An identity's sequence goes with its table.
    "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_class'::regclass AND d.objid = c.oid "
    "AND d.deptype IN ('a', 'i', 'e')) "
    "UNION ALL "
    "SELECT format('ALTER %s publ.%I(%s) OWNER TO %I', CASE p.prokind WHEN 'a' THEN 'AGGREGATE' "
    "WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END, p.proname, pg_get_function_identity_arguments(p.oid), "
    "CAST(? AS TEXT)) "
    "FROM pg_proc p WHERE p.pronamespace = 'publ'::regnamespace "
    "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid "
    "AND d.deptype = 'e')";

bool existePapel(QSqlDatabase& db, const QString& papel)
{
    return Sql::existe(db, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {papel});
}

// A statement the server writes from the names and values given, quoted by
// its own rules (format's %I and %L), then run.
void executaFormatado(QSqlDatabase& db, const QString& formato, const QVariantList& valores)
{
    QStringList marcas;
    for (qsizetype i = 0; i < valores.size(); ++i)
        marcas << QStringLiteral("CAST(? AS TEXT)");
    QString sql;
    Sql::percorre(db, QStringLiteral("SELECT format('%1', %2)").arg(formato, marcas.join(u',')), valores,
                  [&sql](const QSqlQuery& q) { sql = q.value(0).toString(); });
    Sql::executa(db, sql);
}

void criaPapel(const Servidor& servidor, const QString& papel)
{
    LigacaoServidor manutencao(servidor, QStringLiteral("postgres"));
    if (existePapel(manutencao.db(), papel)) {
        saida() << QStringLiteral("O papel %1 já existe no servidor: fica como está.\n").arg(papel);
        return;
    }
    const QString senha = qEnvironmentVariable("PUBL_PAPEL_PALAVRA_PASSE");
    if (senha.isEmpty())
        recusa(QStringLiteral("Falta a palavra-passe do novo papel %1 (PUBL_PAPEL_PALAVRA_PASSE).").arg(papel));
    // CREATEDB: the year change, run at a workstation, makes the next year
    // on the server, owned by the same role.
    executaFormatado(manutencao.db(), QStringLiteral("CREATE ROLE %I LOGIN CREATEDB PASSWORD %L"), {papel, senha});
    saida() << QStringLiteral("Papel %1 criado.\n").arg(papel);
}

void entregaAno(const Servidor& servidor, const QString& base, const QString& papel)
{
    {
        LigacaoServidor manutencao(servidor, QStringLiteral("postgres"));
        executaFormatado(manutencao.db(), QStringLiteral("ALTER DATABASE %I OWNER TO %I"), {base, papel});
    }
    LigacaoServidor ano(servidor, base);
    QSqlDatabase& db = ano.db();
    Transacao t(db);
    QStringList instrucoes;
    Sql::percorre(db, QString::fromLatin1(DonoDoEsquema), {papel, papel, papel},
                  [&instrucoes](const QSqlQuery& q) { instrucoes << q.value(0).toString(); });
    for (const QString& sql : instrucoes)
        Sql::executa(db, sql);
    t.commit();
}

void cria(const Servidor& servidor, int ano, const QString& papel)
{
    if (!papel.isEmpty()) {
        Sql::exigeIdentificador(papel);
        criaPapel(servidor, papel);
    }
    const QString base = Dialecto::nomeBaseDados(ano);
    if (Dialecto::anos(servidor).contains(ano)) {
        saida() << QStringLiteral("O ano %1 já existe no servidor (%2): fica como está.\n").arg(ano).arg(base);
        return;
    }
    Dialecto::criaAno(servidor, ano);
    if (!papel.isEmpty()) {
        try {
            entregaAno(servidor, base, papel);
        } catch (const ErroBD&) {
            // A year its stations could not write is no use.
            Dialecto::apagaAno(servidor, ano);
            throw;
        }
    }
    saida() << QStringLiteral("Ano %1 criado no servidor (%2)%3.\n")
                   .arg(ano)
                   .arg(base, papel.isEmpty() ? QString() : QStringLiteral(", do papel ") + papel);
}

void verifica(const Servidor& servidor, int ano)
{
    const QString local = LocalAno::deServidor(servidor, Dialecto::nomeBaseDados(ano));
    Ligacao ligacao(local);
    const qint64 utilizadores = Sql::inteiro(Sql::valor(ligacao.db(), QStringLiteral("SELECT count(*) FROM utilizadores")));
    saida() << QStringLiteral("Ano %1 · %2: aberto por %3 (%4 utilizadores do programa).\n")
                   .arg(LocalAno::ano(local), LocalAno::descricao(local), servidor.utilizador)
                   .arg(utilizadores);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral("Cria ou verifica o ano de trabalho num servidor PostgreSQL."));
    opcoes.addHelpOption();
    opcoes.addPositionalArgument(QStringLiteral("acção"), QStringLiteral("cria | verifica"));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Servidor (nome, endereço ou pasta do socket)."),
                                  QStringLiteral("host"));
    const QCommandLineOption porta(QStringLiteral("porta"), QStringLiteral("Porta."), QStringLiteral("porta"),
                                   QStringLiteral("5432"));
    const QCommandLineOption utilizador(QStringLiteral("utilizador"), QStringLiteral("Utilizador do servidor."),
                                        QStringLiteral("utilizador"));
    const QCommandLineOption tls(QStringLiteral("tls"), QStringLiteral("Modo TLS da ligação (sslmode)."),
                                 QStringLiteral("modo"), QStringLiteral("prefer"));
    const QCommandLineOption ano(QStringLiteral("ano"), QStringLiteral("Ano (quatro algarismos)."),
                                 QStringLiteral("ano"), QString::number(QDate::currentDate().year()));
    const QCommandLineOption papel(QStringLiteral("papel"),
                                   QStringLiteral("Papel dos postos de trabalho, dono do ano (criado se faltar)."),
                                   QStringLiteral("papel"));
    opcoes.addOptions({host, porta, utilizador, tls, ano, papel});
    opcoes.process(app);

    try {
        const QString accao = opcoes.positionalArguments().value(0);
        if (opcoes.positionalArguments().size() != 1 || (accao != u"cria" && accao != u"verifica"))
            recusa(QStringLiteral("Indique a acção: cria ou verifica (--help)."));
        Servidor s;
        s.host = opcoes.value(host);
        s.utilizador = opcoes.value(utilizador);
        s.modoTls = opcoes.value(tls);
        bool portaValida = false;
        s.porta = opcoes.value(porta).toInt(&portaValida);
        if (s.host.isEmpty() || s.utilizador.isEmpty())
            recusa(QStringLiteral("Indique o servidor (--host) e o utilizador (--utilizador)."));
        if (!portaValida || s.porta <= 0 || s.porta > 65535)
            recusa(QStringLiteral("Porta inválida: %1").arg(opcoes.value(porta)));
        if (!FicheiroAno::anoValido(opcoes.value(ano)))
            recusa(QStringLiteral("Ano Inválido !"));
        const int a = opcoes.value(ano).toInt();
        if (accao == u"cria")
            cria(s, a, opcoes.value(papel));
        else
            verifica(s, a);
    } catch (const ErroBD& e) {
        erros() << QStringLiteral("Erro %1: %2\n").arg(e.numero()).arg(e.detalhe());
        return 1;
    }
    return 0;
}
