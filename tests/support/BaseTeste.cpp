#include "BaseTeste.h"

#include "Corrida.h"
#include "ServidorEnsaio.h"

#include "core/ErroBD.h"
#include "core/Esquema.h"
#include "core/FicheiroAno.h"
#include "core/LocalAno.h"
#include "core/MainMod.h"
#include "core/Sql.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

void regionaisPortugueses()
{
    SimboloDecimal = QStringLiteral(",");
    SimboloMilhares = QStringLiteral(".");
    AgrupamentoDigitos = QStringLiteral("3");
    FormatoDataCurta = QStringLiteral("dd-MM-yyyy");
    SepData = QStringLiteral("-");
    SepDataWindows = QStringLiteral("-");
}

namespace {

QString raizDoProcesso() { return qEnvironmentVariable("PUBL_TESTE_RAIZ", QDir::tempPath()); }

// The year files of a test are copies of one made once per year number:
// every case's layout is the same, and making it (the creation's hundreds
// of statements and their syncs) took some 17 ms a case, a third of a short
// case's time. The processes a test starts (its stations) take their copies
// from the same models (PUBL_TESTE_MODELOS, which they inherit). A model is
// made under a name of its process's own and moved into place whole: of two
// processes making it at once, one model stays. The program's creation
// itself is tested where it is called.
QString modeloDoAno(int ano)
{
    static QMutex trinco;
    static QHash<int, QString> modelos;
    QMutexLocker l(&trinco);
    QString modelo = modelos.value(ano);
    if (modelo.isEmpty()) {
        const QString pasta =
            qEnvironmentVariable("PUBL_TESTE_MODELOS", QDir(raizDoProcesso()).filePath(QStringLiteral("modelos")));
        modelo = QDir(pasta).filePath(FicheiroAno::nome(ano));
        if (!QFileInfo::exists(modelo)) {
            const QString propria = QDir(pasta).filePath(QString::number(QCoreApplication::applicationPid()));
            QDir().mkpath(propria);
            const QString feito = QDir(propria).filePath(FicheiroAno::nome(ano));
            FicheiroAno::remove(feito);
            Esquema::criaBaseDadosAno(feito);
            if (!QFile::rename(feito, modelo)) // made meanwhile by another process
                FicheiroAno::remove(feito);
        }
        modelos.insert(ano, modelo);
    }
    return modelo;
}

void copiaDoModelo(int ano, const QString& destino)
{
    const QString modelo = modeloDoAno(ano);
    if (QFileInfo::exists(destino))
        throw ErroBD(ErroBD::FicheiroJaExiste, destino);
    if (!QFile::copy(modelo, destino))
        throw ErroBD(ErroBD::PermissaoNegada, destino);
}

} // namespace

void preparaModeloFicheiro(int ano) { modeloDoAno(ano); }

void BaseTeste::SetUp()
{
    static QAtomicInteger<int> n;
    pasta_ = QDir(raizDoProcesso()).filePath(QStringLiteral("caso%1").arg(n.fetchAndAddRelaxed(1)));
    QDir().mkpath(pasta_);
}

void BaseTeste::TearDown()
{
    administrador_.reset();
    if (LocalAno::eServidor(caminho_)) {
        try {
            devolveAnoEnsaio(caminho_, std::move(ligacao_));
        } catch (const ErroBD& e) {
            ADD_FAILURE() << "O ano de ensaio ficou no servidor: " << e.what();
        }
        caminho_.clear();
    }
    ligacao_.reset();
    if (QDir::currentPath().startsWith(pasta_))
        QDir::setCurrent(QDir::tempPath());
    QDir(pasta_).removeRecursively();
}

QSqlDatabase& BaseTeste::criaBaseAno(int ano, Onde onde)
{
    // A station works on the test's year, never on its own: its own is a
    // file, quick to make, also when the test's is on a server.
    administrador_.reset();
    ligacao_.reset();
    // A second year of the same test replaces the first.
    if (LocalAno::eServidor(caminho_))
        apagaAnoEnsaio(caminho_);
    if (anosNoServidor() && !emPosto() && onde == Onde::DaCorrida) {
        AnoEnsaio a = tomaAnoEnsaio(ano);
        caminho_ = a.local;
        ligacao_ = std::move(a.ligacao);
    } else {
        caminho_ = QDir(pasta_).filePath(FicheiroAno::nome(ano));
        copiaDoModelo(ano, caminho_);
        ligacao_ = std::make_unique<Ligacao>(caminho_);
    }
    return ligacao_->db();
}

QSqlDatabase& BaseTeste::administrador()
{
    if (!LocalAno::eServidor(caminho_))
        return ligacao_->db();
    if (!administrador_)
        administrador_ = ligacaoAdministrador(ligacao_->db());
    return administrador_->db();
}

void BaseTeste::administra(const QString& sql, const QVariantList& parametros)
{
    QSqlDatabase& db = administrador();
    Sql::executa(db, sql, parametros);
    // Only what was made or changed needs the workstations' rights on it: a
    // renewal goes over every table of the year.
    const QString instrucao = sql.trimmed();
    if (instrucao.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive)
        || instrucao.startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive))
        Dialecto::de(db).renovaDireitos(db);
}

void BaseTeste::entraComo(const QString& codigo, const QString& nome)
{
    QDir::setCurrent(pasta_);
    PastaDados = pasta_;
    FicheiroBaseDados = caminho_;
    BaseDados = LocalAno::eServidor(caminho_) ? caminho_ : QFileInfo(caminho_).fileName();
    AnoAberto = FicheiroAno::anoDoNome(caminho_);
    CodUtilizador = codigo;
    NomeUtilizador = nome;
}
