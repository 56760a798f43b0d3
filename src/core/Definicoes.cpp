#include "core/Definicoes.h"

#include "core/MainMod.h"

#include <QFile>
#include <QSettings>

namespace {

QSettings& loja()
{
    static QSettings s(QSettings::IniFormat, QSettings::UserScope, NomePrograma, NomePrograma);
    return s;
}

QString chaveCompleta(const QString& seccao, const QString& chave)
{
    return seccao.toLower() + u'/' + chave.toLower();
}

} // namespace

namespace Definicoes {

QVariant ler(const QString& seccao, const QString& chave, const QVariant& omissao)
{
    return loja().value(chaveCompleta(seccao, chave), omissao);
}

QString lerTexto(const QString& seccao, const QString& chave, const QString& omissao)
{
    return ler(seccao, chave, omissao).toString();
}

void gravar(const QString& seccao, const QString& chave, const QVariant& valor)
{
    QSettings& s = loja();
    s.setValue(chaveCompleta(seccao, chave), valor);
    s.sync();
    QFile::setPermissions(s.fileName(), QFile::ReadOwner | QFile::WriteOwner);
}

void apagar(const QString& seccao, const QString& chave)
{
    loja().remove(chaveCompleta(seccao, chave));
    loja().sync();
}

QString ficheiro() { return loja().fileName(); }

} // namespace Definicoes
