#include "AnoExemplo.h"
#include "BaseTeste.h"
#include "DefeitosVisiveis.h"
#include "LetrasComAlt.h"
#include "ServidorEnsaio.h"

#include "app/RegistaPrograma.h"
#include "controls/Dialogo.h"
#include "controls/Valor.h"
#include "core/EntradaUtilizador.h"
#include "core/MainMod.h"
#include "shell/AreaFundo.h"
#include "shell/AberturasRegistadas.h"
#include "shell/Janelas.h"
#include "shell/WOrvandel.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabWidget>

#include <memory>
#include <ostream>

inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << " x " << s.height(); }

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

void focoAoAbrir(const QString& chave, QWidget* janela)
{
    EXPECT_EQ(focoInicial(janela), QString()) << chave.toStdString();
}

// A locked amount field shows its amount in the program's format also when
// the focus comes to it, as it does after a window's own step.
void bloqueadosAoFocar(const QString& chave, QWidget* janela)
{
    for (Valor* v : janela->findChildren<Valor*>()) {
        if (!v->Locked())
            continue;
        const QString antes = v->Text1->text();
        QFocusEvent entrada(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(v->Text1, &entrada);
        EXPECT_EQ(v->Text1->text(), antes) << chave.toStdString() << " " << v->objectName().toStdString();
        QFocusEvent saida(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(v->Text1, &saida);
    }
}

// A window of fixed size fills its frame, and the frame cannot be made
// larger or smaller, as dragging its border would.
void tamanhoFixoAoAbrir(const QString& chave, QMdiSubWindow* moldura)
{
    const QWidget* janela = moldura->widget();
    if (janela->minimumSize() != janela->maximumSize())
        return;
    EXPECT_EQ(moldura->contentsRect().size(), janela->size()) << chave.toStdString();
    const QSize antes = moldura->size();
    for (const QSize& outro : {antes + QSize(200, 150), antes - QSize(60, 40)}) {
        moldura->resize(outro);
        EXPECT_EQ(moldura->size(), antes) << chave.toStdString();
    }
}

// Alt and a letter no enabled control takes, pressed in each of its fields.
void semLetrasDeAlt(const QString& chave, QWidget* janela)
{
    EXPECT_EQ(letrasComAlt(janela), QStringList()) << chave.toStdString();
}

// Every window a menu opens, every window another opens with values, and
// every box or window a menu's routine shows, as a clerk first sees it: no
// "&" shown on a caption, every button's caption whole, every control inside
// its window, every grid's titles whole and the codes, amounts and dates of
// its first rows whole, the year's codes whole wherever they stand; a
// window opens with the focus on one of its controls; a window of fixed size
// fills a frame that keeps that size; a locked amount keeps its format when
// focused; and Alt with a letter that no enabled control takes types nothing
// into any of its fields.
TEST_F(JanelasRegistadas, MostramOQueTemPorInteiro)
{
    const QString capturas = qEnvironmentVariable("PUBL_CAPTURAS");
    const QStringList codigos = codigosAnoExemplo();
    auto examina = [&](const QString& chave, QWidget* janela) {
        EXPECT_EQ(defeitosVisiveis(janela, codigos), QStringList()) << chave.toStdString();
        if (capturas.isEmpty())
            return;
        janela->grab().save(QDir(capturas).filePath(chave + QStringLiteral(".png")));
        int n = 0;
        for (QTabWidget* t : janela->findChildren<QTabWidget*>()) {
            const int actual = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                t->setCurrentIndex(i);
                QCoreApplication::processEvents();
                janela->grab().save(QDir(capturas).filePath(chave + QStringLiteral("_%1.png").arg(n++)));
            }
            t->setCurrentIndex(actual);
        }
    };
    // Every box is looked at as it shows. A routine's first question gets
    // its first answer (a listing on screen, so that its preview is looked
    // at too); any later box is cancelled.
    QString chaveActual;
    int vistas = 0;
    // The window was refused as needing a year's file, or as the server
    // administrator's.
    bool recusada = false;
    Dialogo::defineRespondedor([&](QDialog& d) {
        if (auto* caixa = qobject_cast<QMessageBox*>(&d))
            recusada = recusada || caixa->text().contains(QStringLiteral("só é possível num ano guardado em ficheiro"))
                       || caixa->text().contains(QStringLiteral("administrador do servidor"));
        d.show();
        examina(chaveActual + QStringLiteral("_caixa%1").arg(vistas), &d);
        semLetrasDeAlt(chaveActual + QStringLiteral("_caixa%1").arg(vistas), &d);
        d.hide();
        return vistas++ == 0 && !Janelas::procura(chaveActual)->fabrica ? 1 : 0;
    });

    int abertas = 0;
    for (const QString& chave : Janelas::chaves()) {
        const Janelas::Registo* r = Janelas::procura(chave);
        chaveActual = chave;
        vistas = 0;
        recusada = false;
        const QList<QWidget*> antes = QApplication::topLevelWidgets();
        // The supervisor's window opens for the supervisor alone.
        const QString utilizador = CodUtilizador;
        if (chave == u"mnuacereqtrans")
            CodUtilizador = QStringLiteral("01");
        principal->escolhe(chave);
        CodUtilizador = utilizador;
        if (r->fabrica) {
            // A window that did not open is named, and the walk goes on. On a
            // server year, a window whose work needs the year's file, or the
            // administrator's server user, is refused, saying so.
            QMdiSubWindow* sub = principal->janela(r->instancia);
            EXPECT_TRUE(sub || (anosNoServidor() && recusada)) << chave.toStdString();
            if (sub) {
                examina(chave, sub->widget());
                focoAoAbrir(chave, sub->widget());
                tamanhoFixoAoAbrir(chave, sub);
                bloqueadosAoFocar(chave, sub->widget());
                semLetrasDeAlt(chave, sub->widget());
                ++abertas;
            }
        }
        // What a routine left open beside the main window: a preview.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!antes.contains(w) && w->isVisible() && !qobject_cast<QMenu*>(w)) {
                examina(chave + QStringLiteral("_janela"), w);
                w->close();
            }
        principal->mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The windows other windows open, with the year's values.
    for (const QString& nome : Janelas::nomesAberturas()) {
        chaveActual = nome;
        vistas = 0;
        const QList<QMdiSubWindow*> antes = principal->mdiArea->subWindowList();
        Janelas::abreComValores(nome, valoresAnoExemplo());
        QMdiSubWindow* sub = nullptr;
        for (QMdiSubWindow* s : principal->mdiArea->subWindowList())
            if (!antes.contains(s))
                sub = s;
        EXPECT_NE(sub, nullptr) << nome.toStdString();
        if (sub) {
            examina(nome, sub->widget());
            focoAoAbrir(nome, sub->widget());
            tamanhoFixoAoAbrir(nome, sub);
            bloqueadosAoFocar(nome, sub->widget());
            semLetrasDeAlt(nome, sub->widget());
        }
        principal->mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Dialogo::defineRespondedor({});
    EXPECT_GT(abertas, 20);
}

} // namespace
