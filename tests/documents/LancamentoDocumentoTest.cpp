/*
 * Posts supplier documents into the year database and reads back the movfor and History rows. Each
 * test starts from valido(), changes what it is about and goes through lanca, which has three
 * outcomes: an empty optional when the document is stored, a Recusa when a check refuses it, and
 * an ErroBD thrown when the database fails. The document and audit counts are taken together,
 * since one must not be written without the other.
 */
#include "BaseDocumentos.h"
#include "FalhaForcada.h"

#include "core/ErroBD.h"
#include "core/ValoresSessao.h"
#include "documents/LancamentoDocumento.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

namespace {

using Campo = LancamentoDocumento::Campo;

Montante m(const char* texto) { return *Montante::deTexto(QString::fromLatin1(texto)); }

} // namespace

class Lancamento : public BaseDocumentos {
protected:
    // Posts under the session SetUp signed on, which is why rows carry user 01.
    std::optional<LancamentoDocumento::Recusa> lanca(const DocumentoFornecedor& d)
    {
        return LancamentoDocumento::lanca(db(), d, ValoresSessao::actuais());
    }
    // The fixture's own commitment is an RE row in the same table. Leaving that type out makes
    // zero mean that nothing was posted.
    int documentos() { return int(Sql::inteiro(Sql::valor(db(), "SELECT count(*) FROM movfor WHERE tipo <> 'RE'"))); }
    int historia() { return int(Sql::inteiro(Sql::valor(db(), "SELECT count(*) FROM History"))); }
    // The last document posted, every column.
    QSqlRecord ultimo()
    {
        // The highest record is taken as the latest document. The row has to be fetched with
        // next() before record() holds values.
        QSqlQuery q = Sql::executa(db(), "SELECT * FROM movfor WHERE tipo <> 'RE' ORDER BY record DESC LIMIT 1");
        EXPECT_TRUE(q.next());
        return q.record();
    }
};

TEST_F(Lancamento, LinhaEHistoricoComOsCodigosNormalizados)
{
    DocumentoFornecedor d = valido();
    d.portaria = true;
    d.observa2 = "";
    d.intervCom = "IC1";
    d.codProgOper = "PO-7";
    // valor remains 123.45, so the 124 read back from the valor column can only come from
    // valorFinal.
    d.valorFinal = m("124.00"); // typed by hand: it is what is stored
    ASSERT_EQ(lanca(d), std::nullopt);

    const QSqlRecord r = ultimo();
    // Returns the QVariant itself, not a string, so the same helper serves the flags, the amounts
    // and the Null checks.
    const auto texto = [&](const char* campo) { return r.value(campo); };
    EXPECT_EQ(texto("fornecedor"), "0000AB12");
    EXPECT_EQ(texto("tipo"), "FT");
    EXPECT_EQ(texto("numero"), "FT 2026/17");
    EXPECT_EQ(texto("data"), "2026-03-15");
    EXPECT_EQ(texto("datalanca"), "2026-03-15");
    // Taken from the FT row of the movement types, not from the document, which has no sign of its
    // own here.
    EXPECT_EQ(texto("afecta"), "+");
    EXPECT_EQ(texto("natureza"), "F");
    EXPECT_EQ(texto("situacao"), "A");
    EXPECT_EQ(Montante::daBD(texto("valor")), m("124"));
    EXPECT_EQ(texto("observa1"), "Resmas de papel");
    EXPECT_EQ(texto("utilizador"), "01");
    EXPECT_EQ(texto("centrocusto"), "CC1");
    EXPECT_EQ(texto("rubrica"), "01.01.01.010101.A");
    EXPECT_EQ(texto("Portaria").toInt(), 1);
    EXPECT_EQ(texto("IntervCom"), "IC1");
    EXPECT_EQ(texto("CodProgOper"), "PO-7");
    EXPECT_EQ(texto("Subsidio").toInt(), 0);
    EXPECT_EQ(texto("UsaDataAlternativa").toInt(), 0);
    // Fields left empty hold an empty text; the withholding and what the
    // payment sheets write stay Null.
    for (const char* vazio : {"observa2", "Ilha", "Concelho", "Freguesia", "EncLegal", "JOF", "Finalidade",
                              "DataAlternativa"}) {
        SCOPED_TRACE(vazio);
        EXPECT_FALSE(texto(vazio).isNull());
        EXPECT_EQ(texto(vazio).toString(), "");
    }
    for (const char* nulo : {"descc", "descp", "descv", "folhanum", "datafolha", "CativoAutomatico", "AvNum"}) {
        SCOPED_TRACE(nulo);
        EXPECT_TRUE(texto(nulo).isNull());
    }

    QSqlQuery h = Sql::executa(db(), "SELECT utilizador, Nome, Observa, Accao FROM History");
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0), "01");
    EXPECT_EQ(h.value(1), "SUPERVISOR");
    // The normalised type and the number are joined by two spaces; the second FT is part of the
    // number.
    EXPECT_EQ(h.value(2), "Lançamento Doc Fornecedor :FT  FT 2026/17");
    EXPECT_EQ(h.value(3), "Criação");
    // One posting writes exactly one audit row.
    EXPECT_FALSE(h.next());
}

TEST_F(Lancamento, CadaVerificacaoRecusaPorOrdemSemEscreverNada)
{
    struct Caso {
        const char* nome;
        std::function<void(DocumentoFornecedor&)> muda;
        const char* mensagem;
        Campo campo;
        bool critico;
    };
    const QString semValor = "Não pode lançar Documentos com Valor igual a Zero";
    // The first case also clears the type, and "sem tipo" also clears the supplier. Getting the
    // date message and then the type message shows the order: date before type, type before
    // supplier.
    const std::vector<Caso> casos = {
        {"sem data", [](auto& d) { d.data.clear(); d.tipo.clear(); },
         "Tem que Introduzir uma Data de Lançamento Válida!", Campo::Data, false},
        {"outro ano", [](auto& d) { d.data = "2025-12-31"; }, "Ano diferente do Ano em Aberto", Campo::Data, false},
        {"sem tipo", [](auto& d) { d.tipo.clear(); d.fornecedor.clear(); },
         "Tem que Introduzir um Tipo de Movimento Válido!", Campo::Tipo, false},
        {"sem fornecedor", [](auto& d) { d.fornecedor.clear(); }, "Tem que Introduzir Fornecedor Válido!",
         Campo::Fornecedor, false},
        {"sem rubrica", [](auto& d) { d.rubrica.clear(); }, "Tem que Introduzir uma Rúbrica Válida!", Campo::Rubrica,
         false},
        {"sem centro", [](auto& d) { d.centroCusto.clear(); }, "Tem que Introduzir Centro de Custo Válido!",
         Campo::CentroCusto, false},
        {"sem câmbio", [](auto& d) { d.cambio.clear(); }, "Tem que Introduzir um Câmbio Válido!", Campo::Cambio,
         false},
        {"sem número", [](auto& d) { d.numero.clear(); }, "Tem que Introduzir um Número de Documento!",
         Campo::Numero, false},
        {"valor 0", [](auto& d) { d.valor = Montante(); }, "Não pode lançar Documentos com Valor igual a Zero",
         Campo::Valor, false},
        {"valor final 0", [](auto& d) { d.valorFinal = Montante(); },
         "Não pode lançar Documentos com Valor igual a Zero", Campo::ValorFinal, false},
        {"sem data alternativa",
         [](auto& d) {
             // Asking for the alternative date makes it compulsory, and blanks do not count as
             // one. This is the one case marked critical.
             d.usaDataAlternativa = true;
             d.dataAlternativa = "  ";
         },
         "Tem que introduzir a data para a folha de pagamento!", Campo::DataAlternativa, true},
        // The codes are found again: blanks fill a field but name nothing.
        {"tipo em branco", [](auto& d) { d.tipo = "  "; }, "Tipo de Movimento Inexistente !", Campo::Tipo, false},
        {"tipo reservado", [](auto& d) { d.tipo = "RE"; }, "Tipo de Movimento Inexistente !", Campo::Tipo, false},
        {"fornecedor bloqueado", [](auto& d) { d.fornecedor = "200"; },
         "Fornecedor Bloqueado !\nDívidas ao Estado", Campo::Fornecedor, false},
        {"fornecedor inexistente", [](auto& d) { d.fornecedor = "999"; }, "Fornecedor Inexistente !",
         Campo::Fornecedor, false},
        {"rubrica intermédia", [](auto& d) { d.rubrica = "01.01.01"; }, "Só pode utilizar Contas de Movimento !",
         Campo::Rubrica, false},
        {"centro inexistente", [](auto& d) { d.centroCusto = "ccx"; }, "Centro de Custo Inexistente !",
         Campo::CentroCusto, false},
        {"câmbio inexistente", [](auto& d) { d.cambio = "JPY"; }, "Câmbio Inexistente !", Campo::Cambio, false},
        {"desconto sem tipo",
         [](auto& d) {
             // Supplier 123 is subject to withholdings; with AB12 the withholding would be dropped
             // and this refusal never reached. The amount is 10% of 123.45, 12.345, rounded to
             // 12.35, and kind 0 stands for none chosen.
             d.fornecedor = "123";
             d.desconto = DocumentoFornecedor::Desconto{0, m("10"), m("12.35")};
         },
         "Não Selecionou o Desconto Pretendido", Campo::Desconto, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh valid document for each case, so that one change does not carry into the next.
        DocumentoFornecedor d = valido();
        c.muda(d);
        const auto recusa = lanca(d);
        // Stops the test when nothing was refused, because the lines below read through the
        // optional.
        ASSERT_TRUE(recusa);
        EXPECT_EQ(recusa->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(recusa->campo, c.campo);
        EXPECT_EQ(recusa->critico, c.critico);
        EXPECT_EQ(documentos(), 0);
        EXPECT_EQ(historia(), 0);
    }
}

TEST_F(Lancamento, ValorNegativoNumeroEmBrancoEDataAlternativaPorUsar)
{
    DocumentoFornecedor d = valido();
    d.tipo = "nc";
    // Only an empty number is refused. Blanks pass and are stored as typed, unlike blanks in the
    // type, which are looked up and not found.
    d.numero = "   ";
    // Only zero is refused, so a negative amount keeps its sign, apart from the "-" that afecta
    // takes from type NC.
    d.valor = m("-10");
    d.valorFinal = m("-10");
    // Stored even though the flag that would use it is off; the date and the flag are kept
    // independently.
    d.dataAlternativa = "2026-04-01";
    ASSERT_EQ(lanca(d), std::nullopt);
    const QSqlRecord r = ultimo();
    EXPECT_EQ(r.value("afecta"), "-");
    EXPECT_EQ(r.value("numero"), "   ");
    EXPECT_EQ(Montante::daBD(r.value("valor")), m("-10"));
    EXPECT_EQ(r.value("DataAlternativa"), "2026-04-01");
    EXPECT_EQ(r.value("UsaDataAlternativa").toInt(), 0);

    d.usaDataAlternativa = true;
    // The same type, number and supplier go in a second time: a repeated document is not refused,
    // hence two documents and two audit rows.
    ASSERT_EQ(lanca(d), std::nullopt);
    EXPECT_EQ(ultimo().value("UsaDataAlternativa").toInt(), 1);
    EXPECT_EQ(documentos(), 2);
    EXPECT_EQ(historia(), 2);
}

TEST_F(Lancamento, DescontoSoDeValorParaFornecedorComDescontos)
{
    DocumentoFornecedor d = valido();
    d.fornecedor = "123";
    d.cambio = "USD";
    // Kind, percentage and amount, stored in descc, descp and descv. 11.5% of 123.45 is 14.19675,
    // hence 14.20.
    d.desconto = DocumentoFornecedor::Desconto{4, m("11.5"), m("14.20")};
    ASSERT_EQ(lanca(d), std::nullopt);
    QSqlRecord r = ultimo();
    EXPECT_EQ(r.value("descc").toInt(), 4);
    EXPECT_EQ(Montante::daBD(r.value("descp")), m("11.5"));
    EXPECT_EQ(Montante::daBD(r.value("descv")), m("14.2"));

    // A kind chosen and nothing worked out: no withholding.
    d.desconto = DocumentoFornecedor::Desconto{2, m("11.5"), Montante()};
    ASSERT_EQ(lanca(d), std::nullopt);
    EXPECT_TRUE(ultimo().value("descc").isNull());

    // A supplier not subject to withholdings takes none.
    d.fornecedor = "ab12";
    d.desconto = DocumentoFornecedor::Desconto{4, m("11.5"), m("14.20")};
    ASSERT_EQ(lanca(d), std::nullopt);
    r = ultimo();
    // Same withholding as the first posting, so the supplier alone makes the difference: it is
    // dropped silently, not refused.
    EXPECT_TRUE(r.value("descc").isNull());
    EXPECT_TRUE(r.value("descv").isNull());
}

TEST_F(Lancamento, DadosDeSubsidioCortadosA100)
{
    DocumentoFornecedor d = valido();
    // The 120 letters go in the legal framing field, EncLegal, and come back as 100. The two
    // shorter texts after it are untouched.
    d.subsidio = DocumentoFornecedor::Subsidio{"0001", "0002", "0003", QString(120, u'e'), "JO 12", "Obras"};
    ASSERT_EQ(lanca(d), std::nullopt);
    const QSqlRecord r = ultimo();
    EXPECT_EQ(r.value("Subsidio").toInt(), 1);
    EXPECT_EQ(r.value("Ilha"), "0001");
    EXPECT_EQ(r.value("Concelho"), "0002");
    EXPECT_EQ(r.value("Freguesia"), "0003");
    EXPECT_EQ(r.value("EncLegal").toString(), QString(100, u'e'));
    EXPECT_EQ(r.value("JOF"), "JO 12");
    EXPECT_EQ(r.value("Finalidade"), "Obras");

    // Cut between whole characters: an emoji or a letter with its accent
    // apart that the hundredth place would split is left out whole.
    const QString letras(99, u'a');
    // Each text is 101 UTF-16 units. The emoji takes units 100 and 101, and the accent of the
    // second is unit 101, so in both the cut falls back to 99. In the third the accented letter is
    // a single unit at place 100, so it stays and only the x goes.
    const struct {
        QString escrito;
        QString guardado;
    } cortes[] = {
        {letras + QStringView(u"\U0001F4B6").toString(), letras},
        {letras + QStringView(u"e\u0301").toString(), letras},
        {letras + QStringView(u"\u00e9x").toString(), letras + QStringView(u"\u00e9").toString()},
    };
    int n = 0;
    for (const auto& c : cortes) {
        d.numero = "S" + QString::number(++n);
        d.subsidio = DocumentoFornecedor::Subsidio{"0001", "0002", "0003", c.escrito, c.escrito, c.escrito};
        ASSERT_EQ(lanca(d), std::nullopt);
        const QSqlRecord g = ultimo();
        // One text goes into all three free-text fields, so each is held to the same cut.
        for (const char* campo : {"EncLegal", "JOF", "Finalidade"})
            EXPECT_EQ(g.value(campo).toString(), c.guardado) << campo << " " << c.escrito.toStdString();
    }
}

TEST_F(Lancamento, GravacaoFalhadaNaoDeixaLinhaNemHistorico)
{
    // Makes inserts into movfor fail until retira is called. The failure must reach the caller as
    // an exception, not as a Recusa.
    FalhaForcada recusa(db(), "BEFORE INSERT", "movfor");
    EXPECT_THROW(lanca(valido()), ErroBD);
    EXPECT_EQ(documentos(), 0);
    EXPECT_EQ(historia(), 0);

    // The audit row failing takes the document with it.
    recusa.retira();
    // The movfor failure is lifted first; otherwise the document insert would fail again and the
    // audit row would not be what is tested.
    FalhaForcada recusaHistory(db(), "BEFORE INSERT", "History");
    EXPECT_THROW(lanca(valido()), ErroBD);
    // Zero documents although movfor accepts inserts again: the two writes stand or fall as one.
    EXPECT_EQ(documentos(), 0);
    EXPECT_EQ(historia(), 0);
}
