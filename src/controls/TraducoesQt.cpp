#include "controls/TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <atomic>
#include <mutex>

namespace {

// Both catalogues behind one translator, read when Qt first asks for one of
// its texts (a context menu, a file dialog, a standard button) and not while
// the program starts: the sign-on window shows none of Qt's own texts.
// Until then it calls itself empty, so that installing it sends no change
// of language (and no question of the layout's direction) to an
// application that has no window yet.
class TraducoesAdiadas final : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override
    {
        return !lidos_.load(std::memory_order_acquire) || (europeu_.isEmpty() && brasileiro_.isEmpty());
    }

    QString translate(const char* contexto, const char* origem, const char* desambiguacao,
                      int n) const override
    {
        std::call_once(leitura_, [this] { le(); });
        for (const QTranslator* catalogo : {&europeu_, &brasileiro_}) {
            QString texto = catalogo->translate(contexto, origem, desambiguacao, n);
            if (!texto.isNull())
                return texto;
        }
        return {};
    }

private:
    void le() const
    {
        const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        (void)europeu_.load(QStringLiteral("qt_pt_PT"), pasta);
        (void)brasileiro_.load(QStringLiteral("qtbase_pt_BR"), pasta);
        lidos_.store(true, std::memory_order_release);
    }

    mutable std::once_flag leitura_;
    mutable std::atomic<bool> lidos_{false};
    mutable QTranslator europeu_;
    mutable QTranslator brasileiro_;
};

} // namespace

void instalaTraducoesQt()
{
    if (auto* app = QCoreApplication::instance())
        QCoreApplication::installTranslator(new TraducoesAdiadas(app));
}
