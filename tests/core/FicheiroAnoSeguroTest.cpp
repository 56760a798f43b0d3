// The year file against a second connection, a killed process and damage:
// what a repair, an export and a first start leave behind.
#include "BaseTeste.h"
#include "RespostasDialogo.h"

#include "ServidorEnsaio.h"
#include "core/Definicoes.h"
#include "core/ErroBD.h"
#include "core/Esquema.h"
#include "core/ExportacaoIntegracao.h"
#include "core/FicheiroAno.h"
#include "core/MainMod.h"
#include "controls/MostraErro.h"
#include "core/PontoParagem.h"
#include "core/PrimeiroArranque.h"
#include "core/RegistaHistory.h"
#include "core/Reparacao.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "shell/UtilitariosBaseDados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdlib>
#include <thread>

using Sql::executa;

namespace {

constexpr int Morto = 86;
constexpr int Linhas = 4000;

// Listens to the points of the writes while it lives.
class Escuta {
public:
    explicit Escuta(PontoParagem::Escuta e) { PontoParagem::escuta(std::move(e)); }
    ~Escuta() { PontoParagem::escuta({}); }
};

// Ends the process at the point, as a kill would: nothing is closed or flushed.
void morreEm(const char* ponto)
{
    const QByteArray alvo(ponto);
    PontoParagem::escuta([alvo](const char* p) {
        if (alvo == p)
            std::_Exit(Morto);
    });
}

qint64 conta(QSqlDatabase& db, const QString& sql) { return Sql::inteiro(Sql::valor(db, sql)); }

QString integridade(QSqlDatabase& db) { return Sql::texto(Sql::valor(db, "PRAGMA integrity_check")); }

bool soDoDono(const QString& caminho)
{
    const auto p = QFile::permissions(caminho);
    return (p & QFile::ReadOwner)
        && !(p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
}

} // namespace

class FicheiroAnoSeguro : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        SO_FICHEIRO("o que se ensaia é o ficheiro do ano");
        base_ = QDir(pasta()).filePath(FicheiroAno::nome(2026));
        CodUtilizador = "01";
        NomeUtilizador = "ANA";
    }

    // A year file of several hundred pages, with the connection closed.
    void criaComDados()
    {
        FicheiroAno::remove(base_);
        for (const QString& f : QDir(pasta()).entryList(QDir::Files))
            QFile::remove(QDir(pasta()).filePath(f));
        Esquema::criaBaseDadosAno(base_);
        Ligacao l(base_);
        executa(l.db(), "INSERT INTO configura (entidade) VALUES ('001')");
        executa(l.db(), "INSERT INTO plano (CODIGO, TITULO) VALUES ('01', 'Despesas')");
        // Codes whose order the folding of every letter makes: a copy's
        // indexes built in another would hide "ábaco".
        executa(l.db(), "INSERT INTO fornecedor (CODIGO) VALUES ('ÁGUA'), ('ÂNCORA'), ('ábaco'), ('Éter'), ('zeta')");
        executa(l.db(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                       "INSERT INTO movfor (tipo, numero, fornecedor, rubrica, valor, observa1) "
                                       "SELECT 'FT', printf('%06d', i), '00000001', '01.01', i * 100, "
                                       "printf('movimento %d com texto bastante para ocupar paginas', i) FROM n")
                                .arg(Linhas));
    }

    QString base_;
};

// A save from a second connection while the file is held by the repair: it
// waits and lands in the repaired file, or is refused as locked; never
// reported saved and then missing. Its audit row stays beside the repair's.
TEST_F(FicheiroAnoSeguro, GravacaoDuranteAReparacaoFicaNaBaseReparadaOuERecusada)
{
    for (const char* ponto : {"reparacao.bloqueada", "reparacao.copiada", "reparacao.escrita"}) {
        SCOPED_TRACE(ponto);
        criaComDados();
        std::thread outra;
        int resultado = -1; // 0 saved, otherwise the error number
        {
            const QByteArray alvo(ponto);
            Escuta escuta([&](const char* p) {
                if (alvo != p || outra.joinable())
                    return;
                outra = std::thread([&] {
                    try {
                        Ligacao l(base_);
                        Transacao t(l.db());
                        executa(l.db(), "INSERT INTO plano (CODIGO, TITULO) VALUES ('77', 'Gravado durante')");
                        RegistaHistory(l.db(), "Plano 77", "C");
                        t.commit();
                        resultado = 0;
                    } catch (const ErroBD& e) {
                        resultado = e.numero();
                    }
                });
                QThread::msleep(300); // the other connection is now waiting on the file
            });
            Reparacao::repara(base_);
        }
        outra.join();

        Ligacao l(base_);
        EXPECT_EQ(integridade(l.db()), "ok");
        const bool gravado = conta(l.db(), "SELECT COUNT(*) FROM plano WHERE CODIGO = '77'") == 1;
        if (resultado == 0) {
            EXPECT_TRUE(gravado);
            EXPECT_EQ(conta(l.db(), "SELECT COUNT(*) FROM History"), 2);
        } else {
            EXPECT_EQ(MensagemErro(resultado), "Ficheiro bloqueado por outro utilizador");
            EXPECT_FALSE(gravado);
        }
        EXPECT_EQ(conta(l.db(), QString::fromUtf8("SELECT COUNT(*) FROM History WHERE Observa = 'Reparação Base Dados'")),
                  1);
        EXPECT_EQ(conta(l.db(), "SELECT COUNT(*) FROM movfor"), Linhas);
    }
}

// A repair killed at any step leaves a year file that opens whole, old or
// repaired, and a later repair that works.
TEST_F(FicheiroAnoSeguro, ReparacaoMortaDeixaABaseInteira)
{
    struct Caso {
        const char* ponto;
        bool reparada;
    };
    const Caso casos[] = {
        {"reparacao.bloqueada", false},     {"reparacao.copiada", false},
        {"reparacao.copiaguardada", false}, {"reparacao.escrita", false},
        {"reparacao.escrita.completa", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ponto);
        criaComDados();
        {
            Ligacao l(base_);
            ASSERT_GT(conta(l.db(), "PRAGMA page_count"), 3 * 64); // the write back takes several steps
        }
        EXPECT_EXIT(
            {
                morreEm(c.ponto);
                Reparacao::repara(base_);
            },
            ::testing::ExitedWithCode(Morto), "");
        {
            Ligacao l(base_);
            EXPECT_EQ(integridade(l.db()), "ok");
            EXPECT_EQ(conta(l.db(), "SELECT COUNT(*) FROM movfor"), Linhas);
            EXPECT_EQ(conta(l.db(), "SELECT COUNT(*) FROM History"), c.reparada ? 1 : 0);
        }
        Reparacao::repara(base_);
        Ligacao l(base_);
        EXPECT_EQ(integridade(l.db()), "ok");
        EXPECT_EQ(conta(l.db(), "SELECT COUNT(*) FROM History"), c.reparada ? 2 : 1);
        EXPECT_TRUE(FicheiroAno::procura(pasta(), "temp.mmm").isEmpty());
    }
}

// Pages overwritten: a damaged index is rebuilt and nothing is lost; a damaged
// table keeps every row it can still give and the loss is counted.
TEST_F(FicheiroAnoSeguro, ReparacaoDeFicheiroDanificadoGuardaOsRegistosLegiveis)
{
    struct Caso {
        const char* objecto;
        bool perde;
    };
    for (const Caso& c : {Caso{"movfor_c", false}, Caso{"movfor", true}}) {
        SCOPED_TRACE(c.objecto);
        criaComDados();
        qint64 pagina = 0;
        int tamanho = 0;
        {
            Ligacao l(base_);
            tamanho = int(conta(l.db(), "PRAGMA page_size"));
            // A leaf in the middle of the table or index.
            pagina = conta(l.db(), QStringLiteral("SELECT pageno FROM dbstat WHERE name = '%1' AND pagetype = 'leaf' "
                                                  "ORDER BY pageno LIMIT 1 OFFSET 5")
                                       .arg(QLatin1String(c.objecto)));
            ASSERT_GT(pagina, 1);
        }
        QByteArray danificado;
        {
            QFile f(base_);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek((pagina - 1) * tamanho);
            f.write(QByteArray(tamanho, '\xA5'));
            f.seek(0);
            danificado = f.readAll();
        }

        const Reparacao::Resultado r = Reparacao::repara(base_);

        Ligacao l(base_);
        EXPECT_EQ(integridade(l.db()), "ok");
        EXPECT_EQ(Sql::texto(Sql::valor(l.db(), "SELECT CODIGO FROM fornecedor WHERE CODIGO = 'ÁBACO'")), "ábaco");
        const qint64 ficou = conta(l.db(), "SELECT COUNT(*) FROM movfor");
        EXPECT_EQ(conta(l.db(), "SELECT COUNT(*) FROM plano"), 1);
        EXPECT_EQ(conta(l.db(), "SELECT COUNT(*) FROM History"), 1);
        if (c.perde) {
            EXPECT_LT(ficou, Linhas);
            EXPECT_GT(ficou, Linhas / 2);
            ASSERT_EQ(r.perdas.size(), 1);
            EXPECT_EQ(r.perdas.first().tabela, "movfor");
            EXPECT_EQ(r.perdas.first().linhas, Linhas - ficou); // counted through an index
            EXPECT_FALSE(r.perdas.first().maximo);
            EXPECT_EQ(r.textoPerdas(), QStringLiteral("Não foi possível ler todos os registos. Registos perdidos:\n"
                                                      "movfor: %1")
                                           .arg(Linhas - ficou));
            // The rows after the damage are there, and numbers given are not given again.
            EXPECT_EQ(conta(l.db(), "SELECT MAX(record) FROM movfor"), Linhas);
            executa(l.db(), "INSERT INTO movfor (tipo) VALUES ('NC')");
            EXPECT_EQ(conta(l.db(), "SELECT MAX(record) FROM movfor"), Linhas + 1);
        } else {
            EXPECT_EQ(ficou, Linhas);
            EXPECT_TRUE(r.perdas.isEmpty());
            EXPECT_EQ(r.textoPerdas(), "");
        }
        // The file as it was, damage included, is the backup (past the
        // header, whose change counter the engine keeps).
        QFile copia(r.copia);
        ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
        const QByteArray guardada = copia.readAll();
        EXPECT_EQ(guardada.size(), danificado.size());
        EXPECT_TRUE(guardada.mid(100) == danificado.mid(100));
    }

    // The user is told the loss with the end of the repair (the damaged file
    // of the last case back from its backup).
    QFile::remove(base_);
    ASSERT_TRUE(QFile::copy(QDir(pasta()).filePath("PUBL2026.bak"), base_));
    FicheiroBaseDados = base_;
    RespostasDialogo respostas;
    respostas.responde(1);
    EXPECT_TRUE(RecuperaBaseDados());
    ASSERT_EQ(respostas.textos().size(), 2);
    EXPECT_TRUE(respostas.textos().last().startsWith(
        QString::fromUtf8("Recuperação Terminada com Sucesso .\n\nNão foi possível ler todos os registos. "
                          "Registos perdidos:\nmovfor: ")))
        << respostas.textos().last().toStdString();
}

// A file that is no database cannot be repaired, and is left as it was.
TEST_F(FicheiroAnoSeguro, ReparacaoDeFicheiroQueNaoEBaseDeDados)
{
    for (const QByteArray& conteudo : {QByteArray(8192, 'x'), QByteArray(), QByteArray("SQLite format 2")}) {
        SCOPED_TRACE(conteudo.size());
        {
            QFile f(base_);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(conteudo);
        }
        try {
            Reparacao::repara(base_);
            FAIL() << "reparou o que não é base de dados";
        } catch (const ErroBD& e) {
            EXPECT_EQ(MensagemErro(e.numero()), "Impossivel Reparar a Base de Dados");
        }
        QFile f(base_);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == conteudo);
        EXPECT_EQ(QDir(pasta()).entryList(QDir::Files), QStringList({"publ2026.db"}));
    }
}

// Every file the repair and the export make is their owner's alone from its
// creation; the export has its name only once complete.
TEST_F(FicheiroAnoSeguro, CopiasSoDoDonoEExportacaoSoComNomeQuandoCompleta)
{
    criaComDados();
    QStringList vistos;
    QStringList abertos;
    bool exportacaoVisivel = true;
    {
        Escuta escuta([&](const char* p) {
            const QDir d(pasta());
            for (const QString& f : d.entryList(QDir::Files)) {
                vistos << f;
                if (!soDoDono(d.filePath(f)))
                    abertos << QStringLiteral("%1 em %2").arg(f, QLatin1String(p));
            }
            if (qstrcmp(p, "exportacao.completa") == 0)
                exportacaoVisivel = QFile::exists(d.filePath("Export.001"));
        });
        Reparacao::repara(base_);
        ExportacaoIntegracao::exporta(base_);
    }
    EXPECT_TRUE(abertos.isEmpty()) << abertos.join(", ").toStdString();
    for (const char* f : {"temp.mmm", "PUBL2026.bak", "Temp.Tmp", "Export.001.tmp"})
        EXPECT_TRUE(vistos.contains(QLatin1String(f))) << f;
    EXPECT_FALSE(exportacaoVisivel);
    for (const char* f : {"Export.001", "PUBL2026.bak", "publ2026.db"})
        EXPECT_TRUE(soDoDono(QDir(pasta()).filePath(f))) << f;
    EXPECT_EQ(QDir(pasta()).entryList(QDir::Files), QStringList({"Export.001", "PUBL2026.bak", "publ2026.db"}));

    // A second export replaces the first in one step: until then the first stands whole.
    QByteArray anterior;
    {
        QFile f(QDir(pasta()).filePath("Export.001"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        anterior = f.readAll();
    }
    bool anteriorIntacta = false;
    {
        Escuta escuta([&](const char* p) {
            if (qstrcmp(p, "exportacao.completa") != 0)
                return;
            QFile f(QDir(pasta()).filePath("Export.001"));
            anteriorIntacta = f.open(QIODevice::ReadOnly) && f.readAll() == anterior;
        });
        ExportacaoIntegracao::exporta(base_);
    }
    EXPECT_TRUE(anteriorIntacta);
}

// A first start killed while the year file is being made leaves no year file
// but a scratch; the next start makes the file whole and records it.
TEST_F(FicheiroAnoSeguro, PrimeiroArranqueMortoRecomecaNoArranqueSeguinte)
{
    const QByteArray dadosAntes = qgetenv("XDG_DATA_HOME");
    const QString ficheiroAntes = Definicoes::lerTexto("Config", "Filename");
    qputenv("XDG_DATA_HOME", pasta().toLocal8Bit());
    Definicoes::apagar("Config", "Filename");
    const QDir dados(FicheiroAno::pastaOmissao());

    EXPECT_EXIT(
        {
            morreEm("criacao.completa");
            PreparaPrimeiroArranque(QDate(2032, 3, 1));
        },
        ::testing::ExitedWithCode(Morto), "");
    EXPECT_FALSE(QFile::exists(dados.filePath("publ2032.db")));
    EXPECT_TRUE(QFile::exists(dados.filePath("publ2032.db.tmp")));
    EXPECT_EQ(Definicoes::lerTexto("Config", "Filename"), "");

    const QString criado = PreparaPrimeiroArranque(QDate(2032, 3, 1));
    EXPECT_EQ(criado, dados.absoluteFilePath("publ2032.db"));
    EXPECT_EQ(QDir::fromNativeSeparators(Definicoes::lerTexto("Config", "Filename")), criado);
    EXPECT_EQ(dados.entryList(QDir::Files), QStringList({"publ2032.db"}));
    {
        Ligacao l(criado);
        EXPECT_EQ(integridade(l.db()), "ok");
        EXPECT_TRUE(Esquema::tabelas(l.db()).contains("movfor"));
    }

    qputenv("XDG_DATA_HOME", dadosAntes);
    if (ficheiroAntes.isEmpty())
        Definicoes::apagar("Config", "Filename");
    else
        Definicoes::gravar("Config", "Filename", ficheiroAntes);
}
