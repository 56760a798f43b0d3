#include "sheets/AdicaoDocumento.h"

#include "core/EDivDatas.h"
#include "core/ErroBD.h"
#include "core/FolhaTextoVazio.h"
#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/LimiteSomas.h"
#include "core/RegistoCarregado.h"
#include "core/SinalAfecta.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "sheets/NomeFornecedor.h"
#include "sheets/VerbaDocumento.h"

#include <QDate>

using FolhaPagamento::LinhaDocumento;

namespace {

// An amount of the document for its sheet line, through the amount type: a
// value that is not an amount is refused (ErroBD), never copied on. Null
// stays Null.
QVariant montanteCopiado(const QVariant& v)
{
    return v.isNull() ? QVariant() : QVariant::fromValue(Sql::montante(v));
}

// The movfor row a save takes: the listed record, still of the listed key;
// or, when none was listed, the key's first record. Its values are bound: the
// record first when listed, then the key's type, number and supplier. Each
// statement is one constant text; the row's condition and the test of
// waiting are written once and joined by the compiler.
// The row is read whole: a year not yet brought up to date may lack some of
// the columns the save copies (the alternative date), which then read as
// Null, where a list of them would fail. A column the upgrade adds while the
// statement is kept is the binding layer's: the statement is prepared again.
enum class Escolha { Listado, PrimeiroDaChave };

#define PUBL_MOVFOR_LISTADO "record = ? AND tipo = ? AND numero = ? AND fornecedor = ?"
#define PUBL_MOVFOR_PRIMEIRO                                                                                         \
    "record = (SELECT record FROM movfor WHERE tipo = ? AND numero = ? AND fornecedor = ? ORDER BY record LIMIT 1)"
// Still waiting: "A", or "C" for a manual commitment, and no sheet line of it
// anywhere.
#define PUBL_MOVFOR_ESPERA                                                                                           \
    " AND (CASE WHEN coalesce(m.CativoAutomatico, 0) = 1 THEN m.situacao = ? ELSE m.situacao = ? END) "            \
    "AND NOT EXISTS (SELECT 1 FROM movfolha f WHERE f.fornecedor = ? AND f.tipfact = ? AND f.numfact = ?)"

struct LeiturasDocumento {
    QString documento; // the row
    QString espera;    // how many of it still wait: 0 or 1
};

const LeiturasDocumento& leituras(Escolha escolha)
{
    static const LeiturasDocumento listado{
        QStringLiteral("SELECT * FROM movfor WHERE " PUBL_MOVFOR_LISTADO),
        QStringLiteral("SELECT count(*) FROM movfor m WHERE " PUBL_MOVFOR_LISTADO PUBL_MOVFOR_ESPERA)};
    static const LeiturasDocumento primeiro{
        QStringLiteral("SELECT * FROM movfor WHERE " PUBL_MOVFOR_PRIMEIRO),
        QStringLiteral("SELECT count(*) FROM movfor m WHERE " PUBL_MOVFOR_PRIMEIRO PUBL_MOVFOR_ESPERA)};
    return escolha == Escolha::Listado ? listado : primeiro;
}

#undef PUBL_MOVFOR_LISTADO
#undef PUBL_MOVFOR_PRIMEIRO
#undef PUBL_MOVFOR_ESPERA

// Whether the document still waits for a sheet. `escolha` picks the movfor
// row, with its values first.
void juntaEspera(LeiturasJuntas& juntas, Escolha escolha, QVariantList valores, const AdicaoDocumento::Pedido& p,
                 std::optional<bool>& espera)
{
    espera.reset();
    valores << QStringLiteral("C") << QStringLiteral("A") << p.fornecedor << p.tipo << p.numero;
    juntas.junta(leituras(escolha).espera, valores,
                 [&espera](const InstrucaoDirecta& q) { espera = q.inteiro(0) > 0; });
}

// Whether a sheet already has the number: a new sheet's number was free when
// it was opened, and another station may have taken it since.
void juntaNumeroTomado(LeiturasJuntas& juntas, const QString& numero, bool& tomado)
{
    tomado = false;
    juntas.junta(QStringLiteral("SELECT 1 FROM movfolha WHERE numfolha = ? LIMIT 1"), {numero},
                 [&tomado](const InstrucaoDirecta&) { tomado = true; });
}

// The document's date (the alternative one when it says so), stored form;
// Null when it is no date.
QVariant dataDocumento(const RegistoCarregado& d)
{
    const bool alternativa = Sql::inteiro(d.valor(QStringLiteral("UsaDataAlternativa"))) == 1;
    const QDate data = EDivDatas::daBD(
        Sql::texto(d.valor(alternativa ? QStringLiteral("DataAlternativa") : QStringLiteral("data"))));
    return data.isValid() ? QVariant(data.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
}

} // namespace

QString AdicaoDocumento::mensagem(Recusa recusa)
{
    switch (recusa) {
    case Recusa::Nenhuma:
        break;
    case Recusa::FolhaZero:
        return QStringLiteral("Não pode Lançar Facturas na Folha ZERO");
    case Recusa::SemNumero:
        return QStringLiteral("Tem que Introduzir o Número da Folha");
    case Recusa::SemData:
        return QStringLiteral("Tem que Introduzir a Data da Folha");
    case Recusa::NumeroTomado:
        return QStringLiteral("Já existe um numero de folha com este Número, atribuido por outro utilizador\n"
                              "Por Favor Peça um Novo Número");
    case Recusa::TextoEspecial:
        return QStringLiteral("Não pode lançar mais documentos porque esta folha contem texto especial !");
    case Recusa::Eliminado:
        return QStringLiteral("Este Documento acabou de ser eliminado por outro utilizador");
    case Recusa::JaLancado:
        return QStringLiteral("Este Documento já está lançado numa folha !");
    case Recusa::SemVerba:
        return QStringLiteral("Não existe Verba Para Pagamento deste Documento !");
    }
    return {};
}

AdicaoDocumento::Resultado AdicaoDocumento::adiciona(QSqlDatabase& db, const Pedido& pedido,
                                                     const ValoresSessao& sessao)
{
    Resultado r;
    const auto recusa = [&r](Recusa motivo) {
        r.recusa = motivo;
        return r;
    };
    const QString numero = pedido.numeroFolha.trimmed();
    if (numero == QStringLiteral("0000000000"))
        return recusa(Recusa::FolhaZero);
    if (numero.isEmpty())
        return recusa(Recusa::SemNumero);
    if (pedido.dataFolha.trimmed().isEmpty())
        return recusa(Recusa::SemData);
    const int mes = EDivDatas::daBD(pedido.dataFolha).month();
    const auto pedidoVerba = [&](const QString& rubrica, Montante valor, const QString& centroCusto) {
        return PedidoVerba{rubrica, mes, valor, centroCusto, pedido.fornecedor};
    };

    // The checks, the budget's included, read with the transaction's start
    // in one round trip, and judged in their order.
    Transacao transacao(db, Transacao::Inicio::Junto);
    LeiturasJuntas guardas(db, transacao);
    bool tomado = false;
    bool semTexto = true;
    if (pedido.linhasListadas == 0)
        juntaNumeroTomado(guardas, numero, tomado);
    else
        FolhaTextoVazio(guardas, pedido.numeroFolha, semTexto);
    std::optional<QString> nome;
    ::nomeFornecedor(guardas, pedido.fornecedor, nome);
    const qint64 listado = pedido.listado ? pedido.listado->registo : 0;
    const Escolha escolha = listado != 0 ? Escolha::Listado : Escolha::PrimeiroDaChave;
    QVariantList chave{pedido.tipo, pedido.numero, pedido.fornecedor};
    if (escolha == Escolha::Listado)
        chave.prepend(listado);
    std::optional<RegistoCarregado> lido;
    guardas.junta(leituras(escolha).documento, chave,
                  [&lido](const InstrucaoDirecta& q) {
                      const QSqlRecord registo = q.registo();
                      lido = RegistoCarregado::lido(
                          QStringLiteral("movfor"),
                          {{QStringLiteral("record"), registo.value(QStringLiteral("record"))}}, registo);
                  });
    std::optional<bool> espera;
    juntaEspera(guardas, escolha, chave, pedido, espera);
    std::optional<PedidoVerba> verbaListada;
    std::function<VerbaDocumento()> verba;
    if (pedido.listado) {
        const Pedido::Listado& l = *pedido.listado;
        verbaListada = pedidoVerba(l.rubrica, l.valor.abs(), l.centroCusto);
        verba = ::verificaVerba(db, guardas, *verbaListada, sessao);
    }
    guardas.corre();

    if (tomado)
        return recusa(Recusa::NumeroTomado);
    if (!semTexto)
        return recusa(Recusa::TextoEspecial);
    if (!lido)
        return recusa(Recusa::Eliminado);
    // Refused before the budget check too: an entry already added stays in
    // the list with its tick.
    if (!espera.value_or(false))
        return recusa(Recusa::JaLancado);
    const RegistoCarregado& d = *lido;
    const QString rubrica = Sql::texto(d.valor(QStringLiteral("rubrica")));
    const QString centroCusto = Sql::texto(d.valor(QStringLiteral("centrocusto")));
    const QVariant valor = montanteCopiado(d.valor(QStringLiteral("valor")));
    const PedidoVerba verbaDocumento = pedidoVerba(rubrica, Sql::montante(valor), centroCusto);
    // The document no longer as the list showed it (changed at another
    // station since): its own heading, cost centre and amount are asked.
    if (!verbaListada || verbaListada->rubrica != verbaDocumento.rubrica
        || verbaListada->centroCusto != verbaDocumento.centroCusto || verbaListada->valor != verbaDocumento.valor) {
        LeiturasJuntas outra(db, transacao);
        verba = ::verificaVerba(db, outra, verbaDocumento, sessao);
        outra.corre();
    }
    const VerbaDocumento veredicto = verba();
    r.verba = veredicto.mensagem;
    if (!veredicto.continua)
        return recusa(Recusa::SemVerba);

    // The writes, the sheet's sums checked on the server, and the commit.
    LeiturasJuntas escritas(db, transacao);
    d.actualizacao(escritas, {{QStringLiteral("situacao"), QStringLiteral("T")},
                              {QStringLiteral("datafolha"), pedido.dataFolha},
                              {QStringLiteral("folhanum"), pedido.numeroFolha}});
    const QVariant descv = montanteCopiado(d.valor(QStringLiteral("descv")));
    const bool desconto = !Sql::montante(descv).zero();
    const QVariant afecta = d.valor(QStringLiteral("afecta"));
    const QVariant datafact = dataDocumento(d);
    escritas.junta(QStringLiteral("INSERT INTO movfolha (CodProgOper, IntervCom, Portaria, conta, fornecedor, numfact, "
                                  "tipfact, datafact, afecta, valor, numfolha, datafolha, nordem, natureza, aberto, "
                                  "centrocusto, descc, descv, descp) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {d.valor(QStringLiteral("CodProgOper")), d.valor(QStringLiteral("IntervCom")),
                    d.valor(QStringLiteral("Portaria")), d.valor(QStringLiteral("rubrica")), pedido.fornecedor,
                    pedido.numero, pedido.tipo, datafact, afecta, valor, pedido.numeroFolha, pedido.dataFolha,
                    pedido.linhasListadas + 1, QStringLiteral("F"), QStringLiteral("S"),
                    d.valor(QStringLiteral("centrocusto")),
                    desconto ? d.valor(QStringLiteral("descc")) : QVariant(), desconto ? descv : QVariant(),
                    desconto ? montanteCopiado(d.valor(QStringLiteral("descp"))) : QVariant()});
    LimiteSomas::verificaFolha(escritas, pedido.numeroFolha);
    // What the window tells the user after the write, read outside it, once
    // it is committed: inside it, the other stations' new documents would
    // count as a conflict with this write on a server. A failure of this read
    // only leaves the offer out, never the save undone.
    escritas.juntaDepois(QStringLiteral("SELECT 1 FROM movfor WHERE tipo = ? AND fornecedor = ? LIMIT 1"),
                         {QStringLiteral("RE"), pedido.fornecedor},
                         [&r](const InstrucaoDirecta&) { r.temRequisicoes = true; });
    escritas.correEConfirma();

    LinhaDocumento& l = r.linha;
    l.fornecedor = pedido.fornecedor;
    l.nome = nome.value_or(QString());
    l.tipo = pedido.tipo;
    l.numero = pedido.numero;
    r.afecta = Sql::texto(afecta);
    l.valor = Sql::montante(valor) * sinalAfecta(r.afecta);
    l.data = datafact.toString();
    l.rubrica = rubrica;
    l.centroCusto = centroCusto;
    r.cativoAutomatico = Sql::inteiro(d.valor(QStringLiteral("CativoAutomatico"))) == 1;
    return r;
}
