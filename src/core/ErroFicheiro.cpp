/*
 * Maps a file error code to one sentence through a single switch. Only an open error needs more
 * than its code: there the path is looked up on disk and the write flag picks the wording. Codes
 * with no text of their own share the general sentence at the end.
 */
#include "core/ErroFicheiro.h"

#include <QDir>
#include <QFileInfo>

QString textoErroFicheiro(QFileDevice::FileError erro, const QString& caminho, bool escrita)
{
    switch (erro) {
    case QFileDevice::NoError:
        return {};
    case QFileDevice::OpenError: {
        const QFileInfo f(caminho);
        // The folder is tested before the file: a file in a missing folder is missing too, and
        // would otherwise be reported as a missing file or a lack of permission.
        if (!f.absoluteDir().exists())
            return QStringLiteral("A pasta %1 não existe.").arg(QDir::toNativeSeparators(f.absolutePath()));
        if (!f.exists())
            return escrita ? QStringLiteral("Não tem permissão para criar ficheiros nesta pasta.")
                           : QStringLiteral("O ficheiro não existe.");
        return escrita ? QStringLiteral("O ficheiro está protegido contra escrita ou em uso por outro programa.")
                       : QStringLiteral("Não tem permissão para ler o ficheiro.");
    }
    case QFileDevice::ReadError:
        return QStringLiteral("Não foi possível ler o ficheiro.");
    case QFileDevice::WriteError:
        return QStringLiteral("Não foi possível escrever o ficheiro: o disco pode estar cheio.");
    case QFileDevice::ResourceError:
        return QStringLiteral("Não há espaço em disco ou recursos do sistema suficientes.");
    case QFileDevice::AbortError:
        return QStringLiteral("A operação foi interrompida.");
    case QFileDevice::TimeOutError:
        return QStringLiteral("O tempo de espera esgotou-se.");
    case QFileDevice::RemoveError:
        return QStringLiteral("Não foi possível apagar o ficheiro.");
    case QFileDevice::RenameError:
        return QStringLiteral("Não foi possível substituir o ficheiro: pode estar em uso por outro programa.");
    case QFileDevice::ResizeError:
        return QStringLiteral("Não foi possível alterar o tamanho do ficheiro.");
    case QFileDevice::PermissionsError:
        return QStringLiteral("Não foi possível restringir o acesso ao ficheiro.");
    case QFileDevice::CopyError:
        return QStringLiteral("Não foi possível copiar o ficheiro.");
    case QFileDevice::FatalError:
    case QFileDevice::PositionError:
    case QFileDevice::UnspecifiedError:
        break;
    }
    // Reached by the codes that break and by a value outside the enumeration. Without a default
    // label, a compiler that checks enum switches can point out a code added later.
    return QStringLiteral("Erro no acesso ao ficheiro.");
}
