#include "core/Esquema.h"

#include "core/ActualizacaoEsquema.h"
#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "core/Ligacao.h"
#include "core/PontoParagem.h"
#include "core/Recursos.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The statements of a layout script, its comments left out.
QStringList instrucoes(const QString& script)
{
    static const QRegularExpression comentario(QStringLiteral("--[^\n]*"));
    QStringList r;
    for (const QString& i : QString(script).remove(comentario).split(u';')) {
        const QString t = i.trimmed();
        if (!t.isEmpty())
            r << t;
    }
    return r;
}

// The column definitions of a CREATE TABLE: the commas between its outer
// parentheses.
QList<Esquema::Coluna> colunasDe(const QString& criacao)
{
    const qsizetype abre = criacao.indexOf(u'(');
    const qsizetype fecha = criacao.lastIndexOf(u')');
    QList<Esquema::Coluna> r;
    if (abre < 0 || fecha <= abre)
        return r;
    QStringList definicoes{QString()};
    int fundo = 0;
    for (const QChar c : criacao.mid(abre + 1, fecha - abre - 1)) {
        fundo += c == u'(' ? 1 : c == u')' ? -1 : 0;
        if (c == u',' && fundo == 0)
            definicoes << QString();
        else
            definicoes.last() += c;
    }
    static const QStringList restricoes{QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"), QStringLiteral("CHECK"),
                                        QStringLiteral("CONSTRAINT"), QStringLiteral("FOREIGN")};
    for (const QString& d : definicoes) {
        const QString simples = d.simplified();
        const qsizetype espaco = simples.indexOf(u' ');
        const QString nome = simples.left(espaco);
        if (nome.isEmpty() || restricoes.contains(nome, Qt::CaseInsensitive))
            continue;
        r.push_back({nome, espaco < 0 ? QString() : simples.mid(espaco + 1)});
    }
    return r;
}

QList<Esquema::Tabela> leDefinidas()
{
    static const QRegularExpression tabela(QStringLiteral(R"(^CREATE TABLE (\w+)\s*\()"));
    static const QRegularExpression indice(QStringLiteral(R"(^CREATE (UNIQUE )?INDEX \w+ ON (\w+)\s*\()"));
    QList<Esquema::Tabela> r;
    for (const char* script : {":/esquema/partilhadas.sql", ":/esquema/outras.sql"}) {
        for (const QString& i : instrucoes(TextoRecurso(QString::fromLatin1(script)))) {
            if (const QRegularExpressionMatch m = tabela.match(i); m.hasMatch()) {
                r.push_back({m.captured(1), i, {}, colunasDe(i)});
                continue;
            }
            const QRegularExpressionMatch m = indice.match(i);
            if (!m.hasMatch())
                throw ErroBD(ErroBD::ProblemaBaseDados, QStringLiteral("Instrução do esquema por conhecer: ") + i);
            bool achada = false;
            for (Esquema::Tabela& t : r) {
                if (t.nome.compare(m.captured(2), Qt::CaseInsensitive) == 0) {
                    t.indices << i;
                    achada = true;
                }
            }
            if (!achada)
                throw ErroBD(ErroBD::ProblemaBaseDados, QStringLiteral("Indexado do esquema sem tabela: ") + i);
        }
    }
    return r;
}

} // namespace

namespace Esquema {

void executaScript(QSqlDatabase& db, const QString& script)
{
    Dialecto::executaScript(db, script);
}

void criaBaseDadosAno(const QString& caminho)
{
    if (QFileInfo::exists(caminho))
        throw ErroBD(ErroBD::FicheiroJaExiste, caminho);
    // Built whole under a scratch name, then moved into place: a creation cut
    // short leaves no half-made year file, only a scratch that the next
    // creation discards.
    const QString rascunho = FicheiroAno::rascunho(caminho);
    FicheiroAno::remove(rascunho);
    Ligacao::criaFicheiro(rascunho);
    try {
        {
            Ligacao ligacao(rascunho);
            QSqlDatabase& db = ligacao.db();
            {
                Transacao t(db);
                executaScript(db, TextoRecurso(QStringLiteral(":/esquema/partilhadas.sql")));
                executaScript(db, TextoRecurso(QStringLiteral(":/esquema/outras.sql")));
                t.commit();
            }
            // A new file holds every table of the program, the upgrade's included.
            ActualizacaoEsquema::actualiza(db);
            // Everything into the file itself: only the file is moved.
            Dialecto::consolida(db);
        }
        PontoParagem::passa("criacao.completa");
        if (QFileInfo(rascunho + QStringLiteral("-wal")).size() > 0)
            throw ErroBD(ErroBD::FicheiroBloqueado, rascunho);
        // Journal files left by a deleted file of that name would be read
        // as the new file's.
        QFile::remove(caminho + QStringLiteral("-wal"));
        QFile::remove(caminho + QStringLiteral("-shm"));
        if (!QFile::rename(rascunho, caminho)) // never over a file made meanwhile
            throw ErroBD(QFileInfo::exists(caminho) ? ErroBD::FicheiroJaExiste : ErroBD::PermissaoNegada, caminho);
    } catch (...) {
        FicheiroAno::remove(rascunho);
        throw;
    }
    FicheiroAno::remove(rascunho); // the engine's empty side files, if any
}

QStringList tabelas(QSqlDatabase& db) { return Dialecto::de(db).tabelas(db); }

QStringList indices(QSqlDatabase& db) { return Dialecto::de(db).indices(db); }

const QList<Tabela>& definidas()
{
    static const QList<Tabela> t = leDefinidas();
    return t;
}

} // namespace Esquema
