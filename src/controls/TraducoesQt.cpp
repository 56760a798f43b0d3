#include "controls/TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

int instalaTraducoesQt()
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return 0;
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    int carregados = 0;
    // The catalogue installed last is searched first.
    for (const char* nome : {"qtbase_pt_BR", "qt_pt_PT"}) {
        auto* catalogo = new QTranslator(app);
        if (catalogo->load(QString::fromLatin1(nome), pasta) && QCoreApplication::installTranslator(catalogo))
            ++carregados;
        else
            delete catalogo;
    }
    return carregados;
}
