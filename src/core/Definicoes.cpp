#include "core/Definicoes.h"

#include "core/ErroBD.h"
#include "core/FicheiroAno.h"
#include "core/MainMod.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <functional>

namespace {

// Not in the program's message table, so the text of the error is shown.
constexpr int ErroAcessoFicheiro = 75;

QSettings& loja()
{
    static QSettings s(QSettings::IniFormat, QSettings::UserScope, NomePrograma, NomePrograma);
    return s;
}

QString chaveCompleta(const QString& seccao, const QString& chave)
{
    return seccao.toLower() + u'/' + chave.toLower();
}

// Makes a change and writes it to the file at once. A store of its own, so
// that its status tells this write only (a QSettings keeps its first error);
// the stores of one file share its contents, so the reading store sees the
// change.
void grava(const std::function<void(QSettings&)>& muda)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, NomePrograma, NomePrograma);
    // Owner-only, as the settings file itself.
    FicheiroAno::criaPastaPrivada(QFileInfo(s.fileName()).absolutePath());
    muda(s);
    s.sync();
    if (s.status() != QSettings::NoError)
        throw ErroBD(ErroAcessoFicheiro,
                     QStringLiteral("Não foi possível gravar as definições do programa em %1.\n"
                                    "Verifique se a pasta existe e se tem permissão para escrever nela.")
                         .arg(QDir::toNativeSeparators(s.fileName())));
    QFile::setPermissions(s.fileName(), QFile::ReadOwner | QFile::WriteOwner);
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
    grava([&](QSettings& s) { s.setValue(chaveCompleta(seccao, chave), valor); });
}

void apagar(const QString& seccao, const QString& chave)
{
    grava([&](QSettings& s) { s.remove(chaveCompleta(seccao, chave)); });
}

bool lerOpcao(const QString& seccao, const QString& chave, bool omissao)
{
    bool numero = false;
    const int v = lerTexto(seccao, chave, omissao ? QStringLiteral("1") : QStringLiteral("0")).trimmed().toInt(&numero);
    return numero ? v != 0 : omissao;
}

void gravarOpcao(const QString& seccao, const QString& chave, bool valor)
{
    gravar(seccao, chave, valor ? QStringLiteral("1") : QStringLiteral("0"));
}

QString ficheiro() { return loja().fileName(); }

} // namespace Definicoes
