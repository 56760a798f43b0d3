#pragma once

// A new year file of the program's layout in a scratch folder, held open:
// where the benchmarks that fill a year of their own start.
#include "core/Esquema.h"
#include "core/Ligacao.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

struct AnoNovo {
    QTemporaryDir dir;
    QString caminho = dir.filePath(QStringLiteral("publ2026.db"));
    std::unique_ptr<Ligacao> ligacao;

    AnoNovo()
    {
        Esquema::criaBaseDadosAno(caminho);
        ligacao = std::make_unique<Ligacao>(caminho);
    }
};
