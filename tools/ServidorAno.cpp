// A year's database on a PostgreSQL server, for the administrator:
//
//   publ_servidor cria --host H [--porta P] --utilizador U [--tls M] [--ano AAAA] [--papel R]
//       makes the database publ<year> with the program's whole layout (as
//       U, who may create databases). With --papel, the year belongs to the
//       owner role R_dono (which signs on to nothing) and the workstations
//       sign on as R, which gets the rows and nothing more (Dialecto.h says
//       what): both are made when missing (R with the password in
//       PUBL_PAPEL_PALAVRA_PASSE), U is made a member of R_dono, and what an
//       earlier release left is brought to these rights: every database R
//       owns (its years and their copies) goes to R_dono with all it holds,
//       R gets its rights there and loses CREATEDB. A year the server holds
//       already is left as it is but for those rights.
//   publ_servidor actualiza --host H [--porta P] --utilizador U [--tls M] [--ano AAAA]
//       brings the year made by an earlier release up to this one's layout
//       (every table, field and index it lacks, one dropped by hand too),
//       as its owner (U a superuser or a member of the owner role), one
//       upgrade at a time with the workstations' menu, and gives the
//       workstations their rights on what it made. Then it reads the year
//       again: anything it makes that the year still lacks fails it, named.
//   publ_servidor verifica --host H [--porta P] --utilizador U [--tls M] [--ano AAAA]
//       opens the year as a workstation does, reads its users, and compares
//       it with a new year's layout (ActualizacaoEsquema::verifica): each
//       table, field or index it lacks, and each table of the layout that it
//       holds as a view or other object, a line each, saying whether
//       `actualiza` mends it; exit status 2 when there is any.
//
// U's password comes from libpq (~/.pgpass, PGPASSFILE, PGPASSWORD): never
// from the command line, which others on the machine can read.

#include "core/ActualizacaoEsquema.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "core/Ligacao.h"
#include "core/LigacaoActualizacao.h"
#include "core/LocalAno.h"
#include "core/MensagemServidor.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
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

// The exit status of `verifica` on a year that lacks something or holds it
// damaged (1: the tool failed).
constexpr int IncompletoOuDanificado = 2;

const QString& Manutencao = Dialecto::baseManutencao();

// The owner role of R's years, and R for the workstations, made when
// missing; R without the right to make databases. The owner's name.
QString preparaPapeis(const Servidor& servidor, const QString& papel)
{
    LigacaoServidor manutencao(servidor, Manutencao);
    QSqlDatabase& db = manutencao.db();
    const QString dono = papel + QStringLiteral("_dono");
    Sql::exigeIdentificador(dono);
    if (Dialecto::administraServidor(db, papel))
        recusa(QStringLiteral("O papel %1 administra o servidor: os postos entram com um papel que só lê e escreve "
                              "as linhas do ano, e o administrador com outro.")
                   .arg(papel));
    if (!Dialecto::existePapel(db, dono)) {
        Dialecto::criaPapelDono(db, dono);
        saida() << QStringLiteral("Papel %1 (dono dos anos) criado.\n").arg(dono);
    }
    // The administrator makes and upgrades the years as their owner.
    if (!Dialecto::membroDe(db, {}, dono))
        Dialecto::entraNoPapel(db, dono);
    if (Dialecto::existePapel(db, papel)) {
        saida() << QStringLiteral("O papel %1 já existe no servidor: fica com a sua palavra-passe.\n").arg(papel);
        // A member of the owner could act as it.
        if (Dialecto::membroDe(db, papel, dono))
            recusa(QStringLiteral("O papel %1 é membro do papel %2, dono dos anos: tire-lho antes "
                                  "(REVOKE %2 FROM %1).")
                       .arg(papel, dono));
        if (Dialecto::papelCriaBases(db, papel)) {
            Dialecto::tiraCriacaoBases(db, papel);
            saida() << QStringLiteral("O papel %1 deixou de poder criar bases de dados.\n").arg(papel);
        }
    } else {
        const QString senha = qEnvironmentVariable("PUBL_PAPEL_PALAVRA_PASSE");
        if (senha.isEmpty())
            recusa(QStringLiteral("Falta a palavra-passe do novo papel %1 (PUBL_PAPEL_PALAVRA_PASSE).").arg(papel));
        Dialecto::criaPapelPosto(db, papel, senha);
        saida() << QStringLiteral("Papel %1 criado.\n").arg(papel);
    }
    // The owner holds the workstations' rights, so that its members, the
    // administrators, are shown the stations' sessions and may end one that
    // a save left stalled, which the upgrade and the year change must get
    // past.
    if (!Dialecto::membroDe(db, dono, papel)) {
        Dialecto::daPapel(db, papel, dono);
        saida() << QStringLiteral("O papel %1 passou a ter os direitos do papel %2: os administradores vêem e terminam "
                                  "as sessões dos postos que deixaram de responder.\n")
                       .arg(dono, papel);
    }
    return dono;
}

// What an earlier release left: R owned its years and their copies. Each
// database R owns goes to the owner with everything in it, and R gets the
// workstations' rights in those that hold a year's schema.
void entregaBases(const Servidor& servidor, const QString& papel, const QString& dono)
{
    QStringList bases;
    {
        LigacaoServidor manutencao(servidor, Manutencao);
        bases = Dialecto::basesDoPapel(manutencao.db(), papel);
    }
    for (const QString& base : bases) {
        LigacaoServidor ligacao(servidor, base);
        QSqlDatabase& db = ligacao.db();
        Transacao t(db);
        // Everything R owns there, the database itself included.
        Dialecto::entregaObjectos(db, papel, dono);
        if (Dialecto::temEsquemaAno(db))
            Dialecto::concedePostos(db, {papel});
        t.commit();
        saida() << QStringLiteral("Base de dados %1 entregue ao papel %2.\n").arg(base, dono);
    }
}

void cria(const Servidor& servidor, int ano, const QString& papel)
{
    Dialecto::Papeis papeis;
    if (!papel.isEmpty()) {
        Sql::exigeIdentificador(papel);
        papeis.dono = preparaPapeis(servidor, papel);
        papeis.postos = {papel};
        entregaBases(servidor, papel, papeis.dono);
    }
    const QString base = Dialecto::nomeBaseDados(ano);
    if (Dialecto::anos(servidor).contains(ano)) {
        LigacaoServidor ligacao(servidor, base);
        QSqlDatabase& db = ligacao.db();
        const QString dono = Dialecto::papeis(db).dono;
        if (!papel.isEmpty() && dono == papeis.dono) {
            Transacao t(db);
            Dialecto::concedePostos(db, papeis.postos);
            t.commit();
        }
        saida() << QStringLiteral("O ano %1 já existe no servidor (%2, do papel %3): fica como está.\n")
                       .arg(ano)
                       .arg(base, dono);
        return;
    }
    Dialecto::criaAno(servidor, ano, papeis);
    saida() << QStringLiteral("Ano %1 criado no servidor (%2)%3.\n")
                   .arg(ano)
                   .arg(base, papel.isEmpty() ? QString()
                                              : QStringLiteral(", do papel %1, para os postos do papel %2")
                                                    .arg(papeis.dono, papel));
}

void actualiza(const QString& local)
{
    LigacaoActualizacao ligacao(local, LigacaoActualizacao::Lugar::Ferramenta);
    if (ligacao.actualizadoNoutroPosto()) {
        saida() << QStringLiteral("Ano %1 · %2: actualizado noutro posto de trabalho enquanto esperava por essa "
                                  "actualização; não há nada a repetir.\n")
                       .arg(LocalAno::ano(local), LocalAno::descricao(local));
        return;
    }
    const ActualizacaoEsquema::IndicesNaoCriados falhas = ActualizacaoEsquema::actualiza(ligacao.db());
    // The year read again: whatever the upgrade makes and the year still
    // lacks is said, never "actualizado". (A unique index that repeated
    // values keep from being made is among the failures.)
    QString restam;
    for (const ActualizacaoEsquema::Defeito& d : ActualizacaoEsquema::verifica(ligacao.db()))
        if (!d.impedido)
            restam += u'\n' + d.texto();
    if (falhas.empty() && restam.isEmpty()) {
        saida() << QStringLiteral("Ano %1 · %2: actualizado.\n").arg(LocalAno::ano(local), LocalAno::descricao(local));
        return;
    }
    recusa(QStringLiteral("Actualização do ano %1 não concluída:").arg(LocalAno::ano(local)) + restam
           + (falhas.empty() ? QString() : ActualizacaoEsquema::textoIndicesNaoCriados(falhas)));
}

// The year opened as a workstation opens it, and compared with a new year's
// layout: what it lacks or holds damaged, a line each. Whether it is whole.
bool verifica(const QString& local, const Servidor& servidor)
{
    Ligacao ligacao(local);
    QSqlDatabase& db = ligacao.db();
    const std::vector<ActualizacaoEsquema::Defeito> defeitos = ActualizacaoEsquema::verifica(db);
    QString aberto = QStringLiteral("Ano %1 · %2: aberto por %3")
                         .arg(LocalAno::ano(local), LocalAno::descricao(local), servidor.utilizador);
    // Its users, when the year has their table.
    if (!Dialecto::de(db).tabela(db, QStringLiteral("utilizadores")).isEmpty()) {
        const qint64 utilizadores = Sql::inteiro(Sql::valor(db, QStringLiteral("SELECT count(*) FROM utilizadores")));
        aberto += QStringLiteral(" (%1 %2 do programa)")
                      .arg(utilizadores)
                      .arg(utilizadores == 1 ? QStringLiteral("utilizador") : QStringLiteral("utilizadores"));
    }
    saida() << aberto << ".\n";
    for (const ActualizacaoEsquema::Defeito& d : defeitos)
        saida() << d.texto() << u'\n';
    if (defeitos.empty())
        saida() << QStringLiteral("Nada falta ao ano: tem todas as tabelas, campos e indexados desta versão.\n");
    return defeitos.empty();
}

// What the administrator reads of a failure: the program's words, with the
// server's own (libpq's, in English) after them where they say more.
QString textoErro(const ErroBD& e, const QString& local)
{
    const QString servidor = local.isEmpty() ? QString() : mensagemServidor(e, local);
    if (!servidor.isEmpty())
        return servidor;
    if (e.numero() == ErroBD::ChamadaInvalida || e.detalheVisivel())
        return e.detalhe();
    QString texto;
    switch (e.numero()) {
    case ErroBD::FicheiroBloqueado:
        texto = QStringLiteral("A base de dados está bloqueada por outro utilizador. Repita quando os postos de "
                               "trabalho a deixarem livre.");
        break;
    case ErroBD::PermissaoNegada:
        texto = QStringLiteral("O utilizador do servidor não tem os direitos que a operação pede.");
        break;
    case ErroBD::DiscoCheio:
        texto = QStringLiteral("O disco do servidor está cheio.");
        break;
    default:
        texto = QStringLiteral("A operação falhou no servidor.");
        break;
    }
    const QString doServidor = e.detalhe().trimmed();
    return doServidor.isEmpty() ? texto : texto + QStringLiteral("\nResposta do servidor: ") + doServidor;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(
        QStringLiteral("Cria, actualiza ou verifica o ano de trabalho num servidor PostgreSQL."));
    opcoes.addHelpOption();
    opcoes.addPositionalArgument(QStringLiteral("acção"), QStringLiteral("cria | actualiza | verifica"));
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
                                   QStringLiteral("Papel dos postos de trabalho (criado se faltar, com o papel <papel>_dono, "
                                                  "dono do ano)."),
                                   QStringLiteral("papel"));
    opcoes.addOptions({host, porta, utilizador, tls, ano, papel});
    opcoes.process(app);

    QString local;
    try {
        const QString accao = opcoes.positionalArguments().value(0);
        if (opcoes.positionalArguments().size() != 1 ||
            (accao != u"cria" && accao != u"actualiza" && accao != u"verifica"))
            recusa(QStringLiteral("Indique a acção: cria, actualiza ou verifica (--help)."));
        Servidor s;
        s.host = opcoes.value(host);
        s.utilizador = opcoes.value(utilizador);
        if (s.host.isEmpty() || s.utilizador.isEmpty())
            recusa(QStringLiteral("Indique o servidor (--host) e o utilizador (--utilizador)."));
        // The program's own rules for a port and a TLS mode, before anything
        // connects.
        s.porta = Dialecto::porta(opcoes.value(porta));
        s.modoTls = Dialecto::modoTls(opcoes.value(tls));
        if (!FicheiroAno::anoValido(opcoes.value(ano)))
            recusa(QStringLiteral("Ano Inválido !"));
        const int a = opcoes.value(ano).toInt();
        local = LocalAno::deServidor(s, Dialecto::nomeBaseDados(a));
        if (accao == u"cria")
            cria(s, a, opcoes.value(papel));
        else if (accao == u"actualiza")
            actualiza(local);
        else if (!verifica(local, s))
            return IncompletoOuDanificado;
    } catch (const ErroBD& e) {
        erros() << QStringLiteral("Erro %1: %2\n").arg(e.numero()).arg(textoErro(e, local));
        return 1;
    }
    return 0;
}
