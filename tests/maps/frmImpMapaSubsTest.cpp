#include "AjudaJanelas.h"
#include "AjudaMapaSubsidios.h"
#include "DiaCorrente.h"
#include "Formulario.h"
#include "RespostasDialogo.h"

#include "app/RegistaPrograma.h"
#include "controls/EDivTeclado.h"
#include "controls/Ecra.h"
#include "controls/Edatas.h"
#include "controls/WPesqTabelas.h"
#include "core/Definicoes.h"
#include "maps/ui/frmImpMapaSubs.h"
#include "shell/WOrvandel.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTreeView>
#include <QXmlStreamReader>

#include <map>
#include <tuple>
#include <utility>

using Formulario::Alinha;

namespace {

// Read before any case: a day the windows may propose is this or a later one.
const QDate Hoje = QDate::currentDate();
const QString Chave = QStringLiteral("mnuImpMapaSubs");
const QString Seccao = QStringLiteral("frmImpMapaSubs");

// A workbook read back from its file: the sheets' names in order and, for
// each sheet, its cells by address (a number as the text it is written as;
// a blank cell absent).
struct Livro {
    QStringList folhas;
    std::vector<std::map<QString, QString>> celulas;
    std::vector<QStringList> numeros; // the cells holding numbers
};

QByteArray membro(const QString& zip, const QString& nome)
{
    QProcess p;
    p.start("unzip", {"-p", zip, nome});
    p.waitForFinished();
    return p.readAllStandardOutput();
}

std::optional<Livro> leLivro(const QString& caminho)
{
    if (QStandardPaths::findExecutable("unzip").isEmpty())
        return std::nullopt;
    Livro l;
    QXmlStreamReader livro(membro(caminho, "xl/workbook.xml"));
    while (!livro.atEnd())
        if (livro.readNext() == QXmlStreamReader::StartElement && livro.name() == u"sheet")
            l.folhas << livro.attributes().value("name").toString();
    QStringList partilhadas;
    QXmlStreamReader textos(membro(caminho, "xl/sharedStrings.xml"));
    while (!textos.atEnd())
        if (textos.readNext() == QXmlStreamReader::StartElement && textos.name() == u"t")
            partilhadas << textos.readElementText();
    for (qsizetype i = 0; i < l.folhas.size(); ++i) {
        std::map<QString, QString> celulas;
        QStringList numeros;
        QXmlStreamReader folha(membro(caminho, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1)));
        QString endereco;
        bool partilhada = false;
        while (!folha.atEnd()) {
            if (folha.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (folha.name() == u"c") {
                endereco = folha.attributes().value("r").toString();
                partilhada = folha.attributes().value("t") == u"s";
            } else if (folha.name() == u"v") {
                const QString v = folha.readElementText();
                celulas[endereco] = partilhada ? partilhadas.value(v.toInt()) : v;
                if (!partilhada)
                    numeros << endereco;
            }
        }
        l.celulas.push_back(celulas);
        l.numeros.push_back(numeros);
    }
    return l;
}

class JanelaMapaSubsidios : public MapaSubsidiosTeste {
protected:
    void SetUp() override
    {
        MapaSubsidiosTeste::SetUp();
        RegistaPrograma();
        abreJanela();
    }
    void TearDown() override
    {
        janela.reset();
        MapaSubsidiosTeste::TearDown();
    }

    void abreJanela()
    {
        janela.reset();
        std::unique_ptr<QWidget> w = AjudaJanelas::abre(Chave);
        janela.reset(qobject_cast<frmImpMapaSubs*>(w.release()));
        ASSERT_NE(janela, nullptr);
    }
    QLineEdit* campo(const char* nome) const { return janela->findChild<QLineEdit*>(nome); }
    QLabel* rotulo(const char* nome) const { return janela->findChild<QLabel*>(nome); }
    QCheckBox* caixa(const char* nome) const { return janela->findChild<QCheckBox*>(nome); }
    QPushButton* botao(const char* nome) const { return janela->findChild<QPushButton*>(nome); }

    // Leaves the field for the print button, as a click there would.
    void sai(QWidget* w)
    {
        w->setFocus();
        QApplication::processEvents();
        botao("cmdImprimir")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // "I&mprimir" with the answers given; the document previewed, or null.
    const DocumentoImpressao* imprime(RespostasDialogo& r, std::initializer_list<int> respostas = {1})
    {
        return AjudaJanelas::imprime(botao("cmdImprimir"), r, respostas);
    }
    // The save dialog's next answer: `caminho`, or a cancel for "". What it
    // proposed is kept.
    void guardaComo(RespostasDialogo& r, const QString& caminho)
    {
        r.responde([this, caminho](QDialog& d) {
            auto& f = dynamic_cast<QFileDialog&>(d);
            dialogo = {f.windowTitle(), f.nameFilters().join(';'), f.selectedFiles().value(0)};
            if (caminho.isEmpty())
                return int(QDialog::Rejected);
            f.selectFile(caminho);
            return int(QDialog::Accepted);
        });
    }
    // The map printed with "Exportar para Excel" ticked, the save dialog
    // answered with `caminho` (a cancel for ""); the document previewed, or
    // null.
    const DocumentoImpressao* exporta(RespostasDialogo& r, const QString& caminho)
    {
        caixa("chkExcel")->setChecked(true);
        r.responde(1);
        guardaComo(r, caminho);
        return imprime(r, {});
    }
    QStringList livros() const { return QDir(pasta()).entryList({"*.xlsx"}, QDir::Files); }

    std::unique_ptr<frmImpMapaSubs> janela;
    QStringList dialogo; // title, filter, proposed path
};

} // namespace

// The menu entry opens the window at the top left, of its size, with a
// close box: every "all" box ticked and every code field open and empty,
// the period from 1 January of the open year to today, both options clear
// at a first opening; tag "1" on what takes the focus, none on the lookup
// buttons. Chosen again it comes forward as it was.
TEST_F(JanelaMapaSubsidios, AbreComOsValoresIniciais)
{
    janela.reset();
    WOrvandel principal;
    principal.setAttribute(Qt::WA_DeleteOnClose, false);
    principal.show();
    principal.escolhe(Chave);
    QMdiSubWindow* sub = principal.janela(Chave);
    ASSERT_NE(sub, nullptr);
    QWidget* w = sub->widget();
    EXPECT_EQ(w->objectName(), "frmImpMapaSubs");
    EXPECT_EQ(sub->windowTitle(), "Mapa de Subsídios não Rembolsáveis");
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    // As designed, grown only where the layout needs more room.
    EXPECT_EQ(sub->size(), QSize(Ecra::px(9240), Ecra::px(5490)).expandedTo(sub->minimumSizeHint()));
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    const std::pair<const char*, int> campos[] = {
        {"txtIlha", 5}, {"txtConcelho", 5}, {"txtFreguesia", 5}, {"CForn", 8}, {"l_conta", 20}};
    for (const auto& [nome, comprimento] : campos) {
        auto* c = w->findChild<QLineEdit*>(nome);
        EXPECT_EQ(c->text(), "") << nome;
        EXPECT_EQ(c->maxLength(), comprimento) << nome;
        EXPECT_TRUE(c->isEnabled()) << nome;
    }
    for (const char* nome : {"chkTodasIlhas", "chkTodosConcelhos", "chkTodasFreg", "TodosF", "l_todas"})
        EXPECT_TRUE(w->findChild<QCheckBox*>(nome)->isChecked()) << nome;
    for (const char* nome : {"chkQuebraPag", "chkExcel"})
        EXPECT_FALSE(w->findChild<QCheckBox*>(nome)->isChecked()) << nome;
    for (const char* nome : {"cmdIlha", "cmdConcelho", "cmdFreguesia", "P5", "um"}) {
        EXPECT_TRUE(w->findChild<QPushButton*>(nome)->isEnabled()) << nome;
        EXPECT_EQ(EDivTeclado::Tag(w->findChild<QPushButton*>(nome)), "") << nome;
    }
    EXPECT_EQ(w->findChild<Edatas*>("DataIni")->Conteudo(), "01-01-2026");
    EXPECT_THAT(w->findChild<Edatas*>("DataFim")->Conteudo(), diaDesde(Hoje, "dd-MM-yyyy"));
    EXPECT_EQ(w->findChild<QCheckBox*>("TodosF")->text(), "Todos os F&ornecedores existentes");
    EXPECT_EQ(w->findChild<QPushButton*>("cmdImprimir")->text(), "I&mprimir");
    EXPECT_EQ(w->findChild<QPushButton*>("cmdFechar")->text(), "Fecha&r");

    w->findChild<QLineEdit*>("txtIlha")->setText("0001");
    principal.escolhe(Chave);
    EXPECT_EQ(principal.janela(Chave), sub);
    EXPECT_EQ(w->findChild<QLineEdit*>("txtIlha")->text(), "0001");
    principal.close();
}

// Enter walks the window in its order to "I&mprimir", Esc walks back, and
// Esc does nothing on the first box.
TEST_F(JanelaMapaSubsidios, TeclasEnterEEsc)
{
    const QStringList ordem = {"chkTodasIlhas", "txtIlha", "chkTodosConcelhos", "txtConcelho", "chkTodasFreg",
                               "txtFreguesia", "TodosF", "CForn", "l_todas", "l_conta", "DataIni", "DataFim",
                               "chkQuebraPag", "chkExcel", "cmdImprimir"};
    const auto nome = AjudaJanelas::nomeDoControlo;
    RespostasDialogo r;
    caixa("chkTodasIlhas")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(nome(QApplication::focusWidget()), "chkTodasIlhas");
    QStringList vistos{nome(QApplication::focusWidget())};
    for (qsizetype i = 1; i < ordem.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        vistos << nome(QApplication::focusWidget());
    }
    EXPECT_EQ(vistos, ordem);
    campo("txtIlha")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(nome(QApplication::focusWidget()), "chkTodasIlhas");
    EXPECT_EQ(r.vistos(), 0);
}

// Leaving a code field, with its box ticked or not: the place codes
// trimmed, in capitals and padded to four (a fifth character kept), a
// municipality of the island typed, a parish of both; the supplier padded
// to eight, blanks included; the heading as typed, of any kind. A code not
// on file is said without an icon and the focus goes back: a place or a
// supplier leaves its field empty, a heading keeps its text.
TEST_F(JanelaMapaSubsidios, CodigosAoSair)
{
    struct Caso {
        const char* campo;
        const char* descricao;
        QString ilha; // txtIlha before, for the municipality and parish
        QString concelho;
        QString escrito;
        QString fica;
        QString mostra;
        QString mensagem;
    };
    const Caso casos[] = {
        {"txtIlha", "lblIlha", "", "", "7", "0007", "Flores", ""},
        {"txtIlha", "lblIlha", "", "", " 1 ", "0001", "São Miguel", ""},
        {"txtIlha", "lblIlha", "", "", "a1", "", "", "Ilha Inexistente !"},
        {"txtIlha", "lblIlha", "", "", "00071", "", "", "Ilha Inexistente !"},
        {"txtIlha", "lblIlha", "", "", "  ", "  ", "", ""},
        {"txtConcelho", "lblConcelho", "0001", "", "2", "0002", "Ribeira Grande", ""},
        {"txtConcelho", "lblConcelho", "", "", "1", "", "", "Concelho Inexistente !"},
        {"txtConcelho", "lblConcelho", "0007", "", "2", "", "", "Concelho Inexistente !"},
        {"txtFreguesia", "lblFreguesia", "0001", "0002", "1", "0001", "Matriz", ""},
        {"txtFreguesia", "lblFreguesia", "0007", "0002", "1", "", "", "Freguesia Inexistente !"},
        {"CForn", "DForn", "", "", "2", "00000002", "Clube Desportivo", ""},
        {"CForn", "DForn", "", "", "123", "", "", "Fornecedor Inexistente !"},
        {"CForn", "DForn", "", "", "   ", "", "", "Fornecedor Inexistente !"},
        {"CForn", "DForn", "", "", "", "", "antes", ""},
        {"l_conta", "l_titulo", "", "", "01", "01", "Capítulo Um", ""},
        {"l_conta", "l_titulo", "", "", "09", "09", "", "Conta Inexistente...!"},
        {"l_conta", "l_titulo", "", "", " ", " ", "antes", ""},
    };
    for (bool marcadas : {true, false}) {
        for (const char* c : {"chkTodasIlhas", "chkTodosConcelhos", "chkTodasFreg", "TodosF", "l_todas"})
            caixa(c)->setChecked(marcadas);
        for (const Caso& c : casos) {
            SCOPED_TRACE(testing::Message() << c.campo << " \"" << c.escrito.toStdString() << "\" " << marcadas);
            campo("txtIlha")->setText(c.ilha);
            campo("txtConcelho")->setText(c.concelho);
            rotulo(c.descricao)->setText("antes");
            QLineEdit* k = campo(c.campo);
            k->setText(c.escrito);
            RespostasDialogo r;
            QMessageBox::Icon icone = QMessageBox::Critical;
            r.responde([&](QDialog& d) {
                icone = static_cast<QMessageBox&>(d).icon();
                return 0;
            });
            sai(k);
            EXPECT_EQ(k->text(), c.fica);
            EXPECT_EQ(rotulo(c.descricao)->text(), c.mostra);
            EXPECT_EQ(r.textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
            if (!c.mensagem.isEmpty()) {
                EXPECT_EQ(icone, QMessageBox::NoIcon);
            }
            EXPECT_EQ(k->hasFocus(), !c.mensagem.isEmpty());
        }
    }
}

// The lookups: the municipalities of the island typed only; the code and
// name chosen go into the field and its label, with the focus; a cancelled
// list empties both. The heading's list fills the code alone.
TEST_F(JanelaMapaSubsidios, ListasDeEscolha)
{
    struct Caso {
        const char* botao;
        const char* campo;
        const char* descricao;
        QString titulo;
        int linhas;
        QString codigo;
        QString nome;
    };
    const Caso casos[] = {
        {"cmdIlha", "txtIlha", "lblIlha", "Ilhas", 2, "0007", "Flores"},
        {"cmdConcelho", "txtConcelho", "lblConcelho", "Concelhos", 1, "0001", "Santa Cruz"},
        {"cmdFreguesia", "txtFreguesia", "lblFreguesia", "Freguesias", 1, "0001", "Lajedo"},
        {"P5", "CForn", "DForn", "Pesquisa de Fornecedores", 3, "00000002", "Clube Desportivo"},
        {"um", "l_conta", "l_titulo", "Plano", 3, "01.01.01.010101.A", "antes"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        campo("txtIlha")->setText("0007");
        campo("txtConcelho")->setText("0001");
        rotulo(c.descricao)->setText("antes");
        RespostasDialogo r;
        QString titulo;
        int linhas = 0;
        r.responde([&](QDialog& d) {
            auto& w = static_cast<WPesqTabelas&>(d);
            titulo = w.windowTitle();
            linhas = w.Lista->model()->rowCount();
            w.Lista->setCurrentIndex(w.Lista->model()->index(1, 0));
            if (c.linhas == 1)
                w.Lista->setCurrentIndex(w.Lista->model()->index(0, 0));
            QTest::keyClick(w.Lista, Qt::Key_Return);
            return w.result();
        });
        botao(c.botao)->click();
        EXPECT_EQ(titulo, c.titulo);
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(campo(c.campo)->text(), c.codigo);
        EXPECT_EQ(rotulo(c.descricao)->text(), c.nome);
        EXPECT_TRUE(campo(c.campo)->hasFocus());
        r.responde([](QDialog& d) {
            static_cast<WPesqTabelas&>(d).Cancelar->click();
            return d.result();
        });
        botao(c.botao)->click();
        EXPECT_EQ(campo(c.campo)->text(), "");
        EXPECT_EQ(rotulo(c.descricao)->text(), c.descricao == QString("l_titulo") ? "antes" : "");
    }
}

// "I&mprimir" keeps both options first, whatever follows; the prompt comes
// under "Diário de Movimentos do Orçamento"; then each clear box with a
// blank code refuses (critical icon, focus on its field), and a selection
// with no rows says so. The options reopen as they were at the last print.
TEST_F(JanelaMapaSubsidios, RecusasEOpcoes)
{
    subsidio({});
    caixa("chkQuebraPag")->setChecked(true);
    RespostasDialogo cancela;
    EXPECT_EQ(imprime(cancela, {0}), nullptr);
    EXPECT_EQ(cancela.titulos(), QStringList{"Diário de Movimentos do Orçamento"});
    EXPECT_EQ(Definicoes::lerTexto(Seccao, "chkQuebraPag"), "1");
    EXPECT_EQ(Definicoes::lerTexto(Seccao, "chkExcel"), "0");

    struct Caso {
        const char* caixa;
        const char* campo;
        QString escrito; // blanks would be a supplier code
        QString mensagem;
    };
    const Caso casos[] = {
        {"chkTodosConcelhos", "txtConcelho", "   ", "Tem que Seleccionar o Concelho!"},
        {"chkTodasFreg", "txtFreguesia", " ", "Tem que Seleccionar a Freguesia!"},
        {"TodosF", "CForn", "", "Tem que Seleccionar o Fornecedor!"},
        {"l_todas", "l_conta", "  ", "Tem que Seleccionar a Rubrica!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        caixa(c.caixa)->setChecked(false);
        campo(c.campo)->setText(c.escrito);
        botao("cmdImprimir")->setFocus();
        RespostasDialogo r;
        QMessageBox::Icon icone = QMessageBox::NoIcon;
        r.responde(1);
        r.responde([&](QDialog& d) {
            icone = static_cast<QMessageBox&>(d).icon();
            return 0;
        });
        EXPECT_EQ(imprime(r, {}), nullptr);
        EXPECT_EQ(r.textos().value(1), c.mensagem);
        EXPECT_EQ(icone, QMessageBox::Critical);
        EXPECT_TRUE(campo(c.campo)->hasFocus());
        caixa(c.caixa)->setChecked(true);
    }

    // An island box clear with the island empty matches nothing.
    caixa("chkTodasIlhas")->setChecked(false);
    caixa("chkExcel")->setChecked(true);
    caixa("chkQuebraPag")->setChecked(false);
    RespostasDialogo vazio;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    vazio.responde(1);
    vazio.responde([&](QDialog& d) {
        icone = static_cast<QMessageBox&>(d).icon();
        return 0;
    });
    EXPECT_EQ(imprime(vazio, {}), nullptr);
    EXPECT_EQ(vazio.textos().value(1), "Não existem registos !");
    EXPECT_EQ(vazio.vistos(), 2);
    EXPECT_EQ(icone, QMessageBox::Critical);

    abreJanela();
    EXPECT_FALSE(caixa("chkQuebraPag")->isChecked());
    EXPECT_TRUE(caixa("chkExcel")->isChecked());
}

// The map previewed, landscape, with the place column after the codes
// typed; with "Exportar para Excel" the save dialog proposes the dates as
// shown and writes one sheet per heading, in code order, with no template
// sheet left: three rows in 10 to 12, the total in 13, the sheet number
// 0000000123 as the number 123.
TEST_F(JanelaMapaSubsidios, ImprimeEExporta)
{
    subsidio({.euros = 10, .data = "2026-02-01"});
    subsidio({.euros = 20, .data = "2026-02-02"});
    subsidio({.euros = 30, .data = "2026-02-03", .fornecedor = "00000002"});
    subsidio({.rubrica = "02.03.04.050607.B", .euros = 5, .ilha = "0007"});
    campo("txtIlha")->setText("0001");
    campo("txtConcelho")->setText("0001");
    janela->findChild<Edatas*>("DataFim")->setConteudoAMD("2026-12-31");
    const QString destino = QDir(pasta()).filePath("mapa.xlsx");

    RespostasDialogo r;
    const DocumentoImpressao* doc = exporta(r, destino);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(r.vistos(), 2);
    EXPECT_EQ(dialogo.value(0), "Indique o Ficheiro a Exportar:");
    EXPECT_EQ(dialogo.value(1), "Excel (*.xlsx)");
    EXPECT_EQ(QFileInfo(dialogo.value(2)).fileName(), "Subsídios de 01-01-2026 até 31-12-2026.xlsx");
    EXPECT_EQ(doc->pagina(1).papel, QSizeF(297, 210));
    const auto textos = Formulario::textos(*doc, 1, Formulario::MargensJob);
    const FonteTexto T6{"Times New Roman", 6};
    // The place wraps onto a second line: rows 5 mm apart.
    EXPECT_TRUE(Formulario::contem(textos, {{"São Miguel - Ponta", T6, 66, 73},
                                            {"Clube Desportivo", T6, 1, 83},
                                            {"Flores - Santa Cruz", T6, 66, 94},
                                            {"Total Geral :", {"Times New Roman", 6, true}, 208, 103, Alinha::Direita},
                                            {"65,00", {"Times New Roman", 6, true}, 220, 103, Alinha::Direita}}));

    const std::optional<Livro> livro = leLivro(destino);
    if (!livro)
        GTEST_SKIP() << "unzip não está instalado";
    EXPECT_EQ(livro->folhas, (QStringList{"01.01.01.010101.A", "02.03.04.050607.B"}));
    ASSERT_EQ(livro->celulas.size(), 2u);
    const std::map<QString, QString>& f = livro->celulas[0];
    EXPECT_EQ(f.at("A6"), QStringLiteral("SUBSÍDIOS NÃO REEMBOLSÁVEIS CONCEDIDOS E PAGOS ENTRE 01-01-2026 e 31-12-2026"));
    EXPECT_EQ(f.at("L9"), "Nº Folha");
    EXPECT_EQ(f.at("A10"), "Associação Cultural");
    EXPECT_EQ(f.at("C10"), "São Miguel - Ponta Delgada");
    EXPECT_EQ(f.at("G10"), "10");
    EXPECT_EQ(f.at("L10"), "123");
    EXPECT_EQ(f.at("A12"), "Clube Desportivo");
    EXPECT_EQ(f.at("J12"), "010101");
    EXPECT_EQ(f.at("M12"), "Ponta Delgada");
    EXPECT_EQ(f.at("F13"), "TOTAL :");
    EXPECT_EQ(f.at("G13"), "60");
    EXPECT_EQ(f.count("A13"), 0u);
    EXPECT_EQ(f.count("A14") + f.count("F14"), 0u);
    for (const char* n : {"G10", "L10", "G11", "L11", "G12", "L12", "G13"})
        EXPECT_TRUE(livro->numeros[0].contains(n)) << n;
    EXPECT_EQ(livro->celulas[1].at("G10"), "5");
    EXPECT_EQ(livro->celulas[1].at("F11"), "TOTAL :");
}

// An amount a spreadsheet would show as another number is in the workbook as
// the text the map prints; every other amount, four decimals too, as the
// number it is.
TEST_F(JanelaMapaSubsidios, LivroNaoMostraOutroMontante)
{
    subsidio({.data = "2026-02-01"});
    subsidio({.data = "2026-02-02"});
    subsidio({.rubrica = "02.03.04.050607.B", .data = "2026-02-03"});
    const std::pair<const char*, const char*> valores[] = {
        {"2026-02-01", "12345678901234.56"}, {"2026-02-02", "1234.5678"}, {"2026-02-03", "999999999999.99"}};
    for (const auto& [data, valor] : valores)
        Sql::executa(*db, "UPDATE movfor SET valor = ? WHERE data = ?", {Montante::deTexto(valor)->paraBD(), data});
    janela->findChild<Edatas*>("DataFim")->setConteudoAMD("2026-12-31");
    const QString destino = QDir(pasta()).filePath("mapa.xlsx");
    RespostasDialogo r;
    ASSERT_NE(exporta(r, destino), nullptr);
    EXPECT_EQ(r.vistos(), 2);

    const std::optional<Livro> livro = leLivro(destino);
    if (!livro)
        GTEST_SKIP() << "unzip não está instalado";
    ASSERT_EQ(livro->celulas.size(), 2u);
    const std::tuple<std::size_t, const char*, const char*, bool> celulas[] = {
        {0, "G10", "12.345.678.901.234,56", false},
        {0, "G11", "1234.5678", true},
        {0, "G12", "12.345.678.902.469,13", false}, // the total
        {1, "G10", "999999999999.99", true},
        {1, "G11", "999999999999.99", true},
    };
    for (const auto& [folha, endereco, texto, numero] : celulas) {
        SCOPED_TRACE(endereco);
        EXPECT_EQ(livro->celulas[folha].at(endereco), texto);
        EXPECT_EQ(livro->numeros[folha].contains(endereco), numero);
    }
}

// A cancelled save dialog writes nothing, a file that cannot be written is
// said with its reason; the map is shown either way.
TEST_F(JanelaMapaSubsidios, LivroCanceladoOuImpossivel)
{
    subsidio({});
    RespostasDialogo cancela;
    EXPECT_NE(exporta(cancela, {}), nullptr);
    EXPECT_EQ(cancela.vistos(), 2);
    EXPECT_TRUE(livros().isEmpty());

    RespostasDialogo falha;
    EXPECT_NE(exporta(falha, QDir(pasta()).filePath("não existe/mapa.xlsx")), nullptr);
    ASSERT_EQ(falha.vistos(), 3);
    EXPECT_TRUE(falha.textos().at(2).startsWith("Não foi possível gravar o ficheiro Excel !\n"))
        << falha.textos().at(2).toStdString();
    EXPECT_TRUE(falha.textos().at(2).contains("não existe")) << falha.textos().at(2).toStdString();

    // An existing file, confirmed in the dialog, is replaced whole.
    const QString destino = QDir(pasta()).filePath("mapa.xlsx");
    {
        QFile antigo(destino);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }
    RespostasDialogo substitui;
    EXPECT_NE(exporta(substitui, destino), nullptr);
    EXPECT_EQ(livros(), QStringList{"mapa.xlsx"});
    QFile novo(destino);
    ASSERT_TRUE(novo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(novo.read(2) == "PK");
}
