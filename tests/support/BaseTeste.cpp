#include "BaseTeste.h"

#include "core/Esquema.h"
#include "core/FicheiroAno.h"
#include "core/MainMod.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>

void regionaisPortugueses()
{
    SimboloDecimal = QStringLiteral(",");
    SimboloMilhares = QStringLiteral(".");
    AgrupamentoDigitos = QStringLiteral("3");
    FormatoDataCurta = QStringLiteral("dd-MM-yyyy");
    SepData = QStringLiteral("-");
    SepDataWindows = QStringLiteral("-");
}

void BaseTeste::SetUp()
{
    static QAtomicInteger<int> n;
    const QString raiz = qEnvironmentVariable("PUBL_TESTE_RAIZ", QDir::tempPath());
    pasta_ = QDir(raiz).filePath(QStringLiteral("caso%1").arg(n.fetchAndAddRelaxed(1)));
    QDir().mkpath(pasta_);
}

void BaseTeste::TearDown()
{
    ligacao_.reset();
    if (QDir::currentPath().startsWith(pasta_))
        QDir::setCurrent(QDir::tempPath());
    QDir(pasta_).removeRecursively();
}

QSqlDatabase& BaseTeste::criaBaseAno(int ano)
{
    caminho_ = QDir(pasta_).filePath(FicheiroAno::nome(ano));
    Esquema::criaBaseDadosAno(caminho_);
    ligacao_ = std::make_unique<Ligacao>(caminho_);
    return ligacao_->db();
}

void BaseTeste::entraComo(const QString& codigo, const QString& nome)
{
    QDir::setCurrent(pasta_);
    PastaDados = pasta_;
    FicheiroBaseDados = caminho_;
    BaseDados = QFileInfo(caminho_).fileName();
    AnoAberto = FicheiroAno::anoDoNome(caminho_);
    CodUtilizador = codigo;
    NomeUtilizador = nome;
}
