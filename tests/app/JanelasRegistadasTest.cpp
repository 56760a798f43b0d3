#include "AnoExemplo.h"
#include "BaseTeste.h"
#include "DefeitosVisiveis.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "core/EntradaUtilizador.h"
#include "core/MainMod.h"
#include "shell/AreaFundo.h"
#include "shell/Janelas.h"
#include "shell/WOrvandel.h"

#include <QCoreApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QTabWidget>

#include <memory>

namespace {

class JanelasRegistadas : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        preencheAnoExemplo(criaBaseAno(2026));
        entraComo(EntradaUtilizador::CodigoFornecedor, EntradaUtilizador::NomeFornecedor);
        AcertaDefinicoesRegionais();
        RegistaPrograma();
        principal = std::make_unique<WOrvandel>();
        principal->setAttribute(Qt::WA_DeleteOnClose, false);
        principal->resize(1600, 1000);
        principal->show();
    }
    void TearDown() override
    {
        principal->mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        principal.reset();
        Janelas::limpa();
        for (QString* v : {&SimboloDecimal, &SimboloMilhares, &AgrupamentoDigitos, &FormatoDataCurta, &SepData})
            v->clear();
        BaseTeste::TearDown();
    }
    std::unique_ptr<WOrvandel> principal;
};

// Every window a menu opens, as a clerk first sees it: no "&" shown on a
// caption, every button's caption whole, every grid's titles whole and the
// codes, amounts and dates of its first rows whole.
TEST_F(JanelasRegistadas, MostramOQueTemPorInteiro)
{
    RespostasDialogo respostas;
    const QString capturas = qEnvironmentVariable("PUBL_CAPTURAS");
    int abertas = 0;
    for (const QString& chave : Janelas::chaves()) {
        const Janelas::Registo* r = Janelas::procura(chave);
        if (!r->fabrica)
            continue;
        principal->escolhe(chave);
        QMdiSubWindow* sub = principal->janela(r->instancia);
        ASSERT_NE(sub, nullptr) << chave.toStdString();
        ++abertas;
        EXPECT_EQ(defeitosVisiveis(sub->widget()), QStringList()) << chave.toStdString();
        if (!capturas.isEmpty()) {
            sub->widget()->grab().save(QDir(capturas).filePath(chave + QStringLiteral(".png")));
            int n = 0;
            for (QTabWidget* t : sub->widget()->findChildren<QTabWidget*>())
                for (int i = 0; i < t->count(); ++i) {
                    t->setCurrentIndex(i);
                    QCoreApplication::processEvents();
                    sub->widget()->grab().save(QDir(capturas).filePath(chave + QStringLiteral("_%1.png").arg(n++)));
                }
        }
        principal->mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GT(abertas, 20);
}

} // namespace
