#pragma once

#include "AjudaFolhas.h"
#include "Formulario.h"

#include "controls/Edatas.h"
#include "printing/RenderizadorPagina.h"
#include "sheetreports/ui/WImpResFolha1.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTreeWidget>

#include <memory>
#include <sstream>
#include <variant>

// Suppliers with their bank and tax numbers, and chart headings, for the
// sheet summaries.
class DadosResumosTeste : public FolhasTeste {
protected:
    static inline const QString Folha = QStringLiteral("0000000007");

    void fornecedorNib(const QString& codigo, const QString& nome, const QVariant& nib = {},
                       const QVariant& contribuinte = {})
    {
        Sql::executa(*db, "INSERT INTO fornecedor (CODIGO, NOME, NIB, CONTRIBUINTE) VALUES (?, ?, ?, ?)",
                     {codigo, nome, nib, contribuinte});
    }
    void rubrica(const QString& codigo, const QString& titulo, const QVariant& despesa)
    {
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, DESPESA) VALUES (?, ?, ?)", {codigo, titulo, despesa});
    }
};

// The sheet-summary window over a year with its heading lines and place
// configured, and the checks of a printed page's texts and boxes.
class ResumosTeste : public DadosResumosTeste {
protected:
    void SetUp() override
    {
        DadosResumosTeste::SetUp();
        Sql::executa(*db, "UPDATE configura SET CAB1 = ?, CAB2 = ?, CAB3 = ?, CAB4 = ?, CAB5 = ?, local = ?",
                     {"Região Autónoma", "Secretaria Regional", "Direcção Regional", QVariant(), "Serviço Local",
                      "  Ponta Delgada  "});
        janela.reset(WImpResFolha1::abre());
        ASSERT_NE(janela, nullptr);
    }
    void TearDown() override
    {
        janela.reset();
        DadosResumosTeste::TearDown();
    }

    // Lists the year's supplier sheets and selects the one numbered `folha`
    // ("" selects none).
    void escolhe(const QString& folha = Folha)
    {
        janela->DataIni->setConteudoAMD("2026-01-01");
        janela->DataFim->setConteudoAMD("2026-12-31");
        janela->Carregar_Click();
        janela->Folhas->clearSelection();
        for (int i = 0; i < janela->Folhas->topLevelItemCount(); ++i)
            if (janela->Folhas->topLevelItem(i)->text(0) == folha)
                janela->Folhas->setCurrentItem(janela->Folhas->topLevelItem(i));
    }

    // "&Imprimir" with the summary chosen and the answers given; the document
    // previewed, or null.
    const DocumentoImpressao* imprime(int resumo, RespostasDialogo& r, std::initializer_list<int> respostas = {1})
    {
        fechaPrevisoes();
        (resumo == 1 ? janela->optRes1 : janela->optRes2)->setChecked(true);
        for (int resposta : respostas)
            r.responde(resposta);
        janela->Imprimir->click();
        return previsao();
    }

    template <class T>
    static std::vector<T> junta(std::initializer_list<std::vector<T>> partes)
    {
        std::vector<T> r;
        for (const auto& p : partes)
            r.insert(r.end(), p.begin(), p.end());
        return r;
    }

    static std::vector<Formulario::Texto> textos(const DocumentoImpressao& doc, int pagina)
    {
        return Formulario::textos(doc, pagina, Formulario::MargensJob);
    }

    // The page holds exactly these texts, in any order.
    static testing::AssertionResult pagina(const DocumentoImpressao& doc, int n,
                                           const std::vector<Formulario::Texto>& esperados)
    {
        const std::vector<Formulario::Texto> vistos = textos(doc, n);
        const testing::AssertionResult todos = Formulario::contem(vistos, esperados);
        if (vistos.size() == esperados.size() || !todos)
            return todos;
        return testing::AssertionFailure() << "página " << n << ": " << vistos.size() << " textos, esperados "
                                           << esperados.size();
    }

    // The document goes to PDF, and page n's texts are on it where the page
    // put them (skipped where pdftotext is missing).
    void confereNoPdf(const DocumentoImpressao& doc, int n, const std::vector<Formulario::Texto>& esperados)
    {
        const QString pdf = QDir(pasta()).filePath("resumo.pdf");
        ASSERT_TRUE(RenderizadorPagina::exportaPdf(doc, pdf));
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "pdftotext não está instalado";
        const auto palavras = Formulario::palavrasPdf(pdf, n);
        ASSERT_TRUE(palavras);
        EXPECT_TRUE(Formulario::contemNoPdf(*palavras, esperados, Formulario::MargensJob));
    }

    // A box by its top-left corner and size, in millimetres from the margins.
    struct Caixa {
        double x = 0;
        double y = 0;
        double largura = 0;
        double altura = 0;
    };

    // The boxes of a page are exactly the expected ones, in any order, each
    // an outline 0.1 mm wide with a transparent inside.
    static testing::AssertionResult caixasIguais(const DocumentoImpressao& doc, int pagina,
                                                 std::vector<Caixa> esperadas)
    {
        std::ostringstream erros;
        int vistas = 0;
        for (const ItemPagina& item : doc.pagina(pagina).itens) {
            const auto* c = std::get_if<RectanguloItem>(&item);
            if (!c)
                continue;
            ++vistas;
            const QRectF r = c->rect.translated(-Formulario::MargemEsquerdaJob, 0);
            if (std::abs(c->caneta.widthF() - 0.1) > 0.01 || c->pincel.style() != Qt::NoBrush)
                erros << "\n  caixa cheia ou de outra caneta em (" << r.x() << ", " << r.y() << ")";
            const auto igual = [&r](const Caixa& e) {
                return std::abs(r.x() - e.x) < 0.01 && std::abs(r.y() - e.y) < 0.01 &&
                       std::abs(r.width() - e.largura) < 0.01 && std::abs(r.height() - e.altura) < 0.01;
            };
            const auto achada = std::find_if(esperadas.begin(), esperadas.end(), igual);
            if (achada == esperadas.end())
                erros << "\n  a mais (" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
            else
                esperadas.erase(achada);
        }
        for (const Caixa& e : esperadas)
            erros << "\n  falta (" << e.x << ", " << e.y << ", " << e.largura << ", " << e.altura << ")";
        if (erros.str().empty())
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << vistas << " caixas vistas:" << erros.str();
    }

    // The boxes of a grid line at y, one per column given by its x and width.
    static std::vector<Caixa> linhaDeCaixas(std::initializer_list<std::pair<double, double>> colunas, double y)
    {
        std::vector<Caixa> r;
        for (const auto& [x, largura] : colunas)
            r.push_back({x, y, largura, 5});
        return r;
    }

    std::unique_ptr<WImpResFolha1> janela;
};
