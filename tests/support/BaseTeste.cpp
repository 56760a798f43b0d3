#include "BaseTeste.h"

#include "core/Esquema.h"
#include "core/FicheiroAno.h"

#include <QAtomicInteger>
#include <QDir>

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
    QDir(pasta_).removeRecursively();
}

QSqlDatabase& BaseTeste::criaBaseAno(int ano)
{
    caminho_ = QDir(pasta_).filePath(FicheiroAno::nome(ano));
    Esquema::criaBaseDadosAno(caminho_);
    ligacao_ = std::make_unique<Ligacao>(caminho_);
    return ligacao_->db();
}
