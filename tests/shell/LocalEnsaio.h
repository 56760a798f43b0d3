#pragma once

#include "core/Definicoes.h"
#include "core/LocalAno.h"
#include "shell/LocalGuardado.h"

#include <QString>

// Points the settings at a year made by BaseTeste::criaBaseAno, a file or a
// database on the test server, as the chooser leaves them; the data folder
// is the test's in both cases.
inline void guardaLocal(const QString& caminho, const QString& pasta)
{
    if (LocalAno::eServidor(caminho)) {
        QString base;
        const Servidor s = LocalAno::servidor(caminho, &base);
        LocalGuardado::gravaServidor(s, base);
        Definicoes::gravar("Config", "PathMDB", pasta);
    } else {
        LocalGuardado::gravaFicheiro(pasta, caminho);
    }
}
