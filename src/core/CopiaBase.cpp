#include "core/CopiaBase.h"

#include "core/ErroBD.h"
#include "core/Esquema.h"
#include "core/FicheiroAno.h"
#include "core/InstrucaoDirecta.h"
#include "core/Ligacao.h"
#include "core/PontoParagem.h"
#include "core/Dialecto.h"
#include "core/Sql.h"
#include "core/Transacao.h"

#include <QSqlQuery>
#include <QSqlRecord>


#include <algorithm>

namespace CopiaBase {

namespace {

// Rows fetched from the server at a time: a large table never comes whole
// into memory.
constexpr int LinhasPorLeitura = 2000;

ErroBD semPar(const QString& tabela, const QString& coluna = {})
{
    return ErroBD(ErroBD::ProblemaBaseDados,
                  coluna.isEmpty() ? QStringLiteral("A tabela %1 do servidor não existe no ficheiro.").arg(tabela)
                                   : QStringLiteral("A coluna %1 da tabela %2 do servidor não existe no ficheiro.")
                                         .arg(coluna, tabela));
}

// Copies the rows of one table of the server into the file's table of the
// same name, in the server's row order (the file's rowids follow it).
// Column names are matched without regard to case: the server holds them
// lower case.
void copiaTabela(QSqlDatabase& servidor, QSqlDatabase& ficheiro, const QString& tabela)
{
    const Dialecto noFicheiro = Dialecto::de(ficheiro);
    const QString destino = noFicheiro.tabela(ficheiro, tabela);
    if (destino.isEmpty())
        throw semPar(tabela);
    QStringList colunasFicheiro;
    for (const Dialecto::Coluna& c : noFicheiro.colunas(ficheiro, destino))
        colunasFicheiro << c.nome;
    QStringList de;
    QStringList para;
    for (const Dialecto::Coluna& c : Dialecto::de(servidor).colunas(servidor, tabela)) {
        const auto i = std::find_if(colunasFicheiro.cbegin(), colunasFicheiro.cend(), [&](const QString& n) {
            return n.compare(c.nome, Qt::CaseInsensitive) == 0;
        });
        if (i == colunasFicheiro.cend())
            throw semPar(tabela, c.nome);
        Sql::exigeIdentificador(c.nome);
        de << c.nome;
        para << *i;
    }
    if (de.isEmpty())
        return;
    Sql::exigeIdentificador(tabela);
    Sql::exigeIdentificador(destino);
    const QString insere = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(destino, para.join(QStringLiteral(", ")),
                                    QStringList(para.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    // The file's rows written through the engine's handle, the statement
    // prepared once for the whole table.
    InstrucaoDirecta escreve(ficheiro, insere);
    const QString leitura = QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(de.join(QStringLiteral(", ")), tabela);
    Dialecto::percorreEmLotes(servidor, leitura, LinhasPorLeitura, [&](const QSqlQuery& q) {
        for (qsizetype i = 0; i < de.size(); ++i)
            escreve.liga(q.value(int(i)));
        escreve.executa();
    });
}

// A year file of the program's layout, made as a new year's file is, holding
// every row of the server's year (but those of the tables named) read in one
// snapshot: what reads a copy of a year's file reads it alike.
void copiaDoServidor(QSqlDatabase& servidor, const QString& destino, const QStringList& semLinhas)
{
    Esquema::criaBaseDadosAno(destino);
    try {
        {
            Ligacao copia(destino);
            QSqlDatabase& ficheiro = copia.db();
            // It waits while the file writes each batch of rows.
            Transacao leitura(servidor, Transacao::Modo::Leitura, Transacao::Passo::Longo);
            Transacao escrita(ficheiro);
            for (const QString& tabela : Dialecto::de(servidor).tabelas(servidor)) {
                if (semLinhas.contains(tabela, Qt::CaseInsensitive))
                    continue;
                copiaTabela(servidor, ficheiro, tabela);
                PontoParagem::passa("copia.servidor.tabela");
            }
            escrita.commit();
            leitura.commit();
            Dialecto::consolida(ficheiro);
        }
    } catch (...) {
        FicheiroAno::remove(destino);
        throw;
    }
}

} // namespace

void compacta(QSqlDatabase& db, const QString& destino, const QStringList& semLinhas)
{
    if (Dialecto::de(db).motor() == Dialecto::Motor::PostgreSQL) {
        copiaDoServidor(db, destino, semLinhas);
        return;
    }
    FicheiroAno::criaPrivado(destino);
    try {
        Dialecto::compactaPara(db, destino);
    } catch (...) {
        FicheiroAno::remove(destino);
        throw;
    }
}

void semMapa(QSqlDatabase& db)
{
    Dialecto::de(db).exigeFicheiro(QStringLiteral("A leitura do ficheiro inteiro"));
    // The in-use settings first: coming later they would bring the map back.
    Ligacao::completa(db);
    Dialecto::semMapa(db);
}

QString verificacao(QSqlDatabase& db)
{
    Dialecto::de(db).exigeFicheiro(QStringLiteral("A verificação do ficheiro"));
    try {
        return Dialecto::verificacaoFicheiro(db);
    } catch (const ErroBD& e) {
        return e.detalhe();
    }
}

void escreveSobre(QSqlDatabase& origem, QSqlDatabase& destino, const char* ponto)
{
    Dialecto::de(origem).exigeFicheiro(QStringLiteral("A escrita de uma base de dados sobre outra"));
    Dialecto::de(destino).exigeFicheiro(QStringLiteral("A escrita de uma base de dados sobre outra"));
    Dialecto::escreveSobre(origem, destino, ponto ? std::function<void()>([ponto] { PontoParagem::passa(ponto); })
                                                  : std::function<void()>());
    // The content came with its own folding of texts.
    Ligacao::acertaDobra(destino);
}

void guardaCopia(QSqlDatabase& origem, const QString& destino)
{
    Dialecto::de(origem).exigeFicheiro(QStringLiteral("A cópia da base de dados"));
    const int pagina = Dialecto::tamanhoPagina(origem);
    const QString rascunho = FicheiroAno::rascunho(destino);
    FicheiroAno::remove(rascunho);
    Ligacao::criaFicheiro(rascunho, pagina);
    try {
        {
            Ligacao copia(rascunho);
            escreveSobre(origem, copia.db());
            Dialecto::consolida(copia.db());
        }
        FicheiroAno::substitui(rascunho, destino);
    } catch (...) {
        FicheiroAno::remove(rascunho);
        throw;
    }
}

} // namespace CopiaBase
