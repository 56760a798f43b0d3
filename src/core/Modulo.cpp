/*
 * Finds a plug-in by name in a list of folders, loads it, checks its interface and remembers its
 * object. A folder that yields no usable plug-in is passed over for the next, and the last reason
 * met goes into the error thrown.
 */
#include "core/Modulo.h"

#include "core/ErroBD.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <QPluginLoader>

#include <map>

namespace Modulo {

QStringList pastas()
{
    const QDir programa(QCoreApplication::applicationDirPath());
    QStringList r{programa.filePath(QStringLiteral("modulos")), programa.filePath(QStringLiteral("../modulos"))};
#ifdef PUBL_MODULOS_INSTALADOS
    r << QDir::cleanPath(programa.filePath(QStringLiteral(PUBL_MODULOS_INSTALADOS)));
#endif
    return r;
}

QObject* carrega(const QString& nome, const char* iid)
{
    static QMutex trinco;
    static std::map<QString, QObject*> carregados;
    // Held through the whole load, so two threads asking for one plug-in cannot both load it. The
    // mutex is not recursive: a plug-in must not call carrega while its object is being made.
    QMutexLocker l(&trinco);
    if (const auto i = carregados.find(nome); i != carregados.end())
        return i->second;

    QString motivo = QStringLiteral("não encontrado em ") + pastas().join(QStringLiteral(", "));
    for (const QString& pasta : pastas()) {
        // The file's name as the system spells a loadable library.
        QString ficheiro;
        for (const QString& candidato : {QStringLiteral("lib") + nome, nome}) {
            const QDir d(pasta);
            for (const QString& f : d.entryList({candidato + QStringLiteral(".*")}, QDir::Files)) {
                if (QLibrary::isLibrary(f)) {
                    ficheiro = d.filePath(f);
                    break;
                }
            }
            if (!ficheiro.isEmpty())
                break;
        }
        if (ficheiro.isEmpty())
            continue;
        // Destroying the loader does not unload the library, so the object outlives this scope.
        QPluginLoader carregador(ficheiro);
        QObject* objecto = carregador.instance();
        if (!objecto) {
            motivo = carregador.errorString();
            continue;
        }
        // Gives null unless the object's class declares the interface with this identifier.
        if (!objecto->qt_metacast(iid)) {
            motivo = QStringLiteral("%1 não é %2").arg(ficheiro, QString::fromLatin1(iid));
            continue;
        }
        // Only successes are remembered; after a failure the next call searches again.
        carregados.emplace(nome, objecto);
        return objecto;
    }
    throw ErroBD(ErroBD::ChamadaInvalida,
                 QStringLiteral("Não foi possível carregar o módulo %1 (%2).").arg(nome, motivo));
}

} // namespace Modulo
