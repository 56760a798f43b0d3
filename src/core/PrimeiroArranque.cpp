#include "core/PrimeiroArranque.h"

#include "core/Definicoes.h"
#include "core/Dialogo.h"
#include "core/ErroBD.h"
#include "core/Esquema.h"
#include "core/FicheiroAno.h"
#include "core/MostraErro.h"

#include <QDir>
#include <QtDebug>

QString PreparaPrimeiroArranque(const QDate& hoje)
{
    if (!Definicoes::lerTexto(QStringLiteral("Config"), QStringLiteral("Filename")).isEmpty())
        return {};
    const QString pasta = FicheiroAno::pastaOmissao();
    QDir dir(pasta);
    if (dir.exists()) {
        const QStringList existentes = dir.entryList(QDir::Files);
        for (const QString& f : existentes) {
            if (FicheiroAno::eFicheiroAno(f))
                return {};
        }
    } else if (!dir.mkpath(QStringLiteral("."))) {
        return {};
    }
    const QString caminho = dir.absoluteFilePath(FicheiroAno::nome(hoje.year()));
    Esquema::criaBaseDadosAno(caminho);
    Definicoes::gravar(QStringLiteral("Config"), QStringLiteral("PathMDB"), QDir::toNativeSeparators(dir.absolutePath()));
    Definicoes::gravar(QStringLiteral("Config"), QStringLiteral("Filename"), QDir::toNativeSeparators(caminho));
    return caminho;
}

bool PreparaPrimeiroArranqueOuAvisa(const QDate& hoje)
{
    try {
        PreparaPrimeiroArranque(hoje);
        return true;
    } catch (const ErroBD& e) {
        // The engine's own text is English and for developers: the log has it.
        qWarning("Base de dados do ano não criada: %s", qPrintable(e.detalhe()));
        QString motivo = MensagemErro(e.numero());
        if (motivo.isEmpty())
            motivo = MensagemErro(ErroBD::ProblemaBaseDados);
        Dialogo::mensagem(Dialogo::Icone::Critico,
                          QStringLiteral("Não foi possível criar a base de dados do ano:\n") + motivo);
        return false;
    }
}
