#include "sheets/AdicaoDocumento.h"

#include "core/EDivDatas.h"
#include "core/ErroBD.h"
#include "core/FolhaTextoVazio.h"
#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/LimiteSomas.h"
#include "core/SinalAfecta.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "sheets/NomeFornecedor.h"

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

// Whether the document still waits for a sheet: "A", or "C" for a manual
// commitment, and no sheet line of it anywhere. `documento` picks the movfor
// row (a condition on m), with its values first.
void juntaEspera(LeiturasJuntas& juntas, const QString& documento, QVariantList valores,
                 const AdicaoDocumento::Pedido& p, std::optional<bool>& espera)
{
    espera.reset();
    valores << QStringLiteral("C") << QStringLiteral("A") << p.fornecedor << p.tipo << p.numero;
    juntas.junta(QStringLiteral("SELECT count(*) FROM movfor m WHERE ") + documento
                     + QStringLiteral(" AND (CASE WHEN coalesce(m.CativoAutomatico, 0) = 1 THEN m.situacao = ? "
                                      "ELSE m.situacao = ? END) "
                                      "AND NOT EXISTS (SELECT 1 FROM movfolha f WHERE f.fornecedor = ? "
                                      "AND f.tipfact = ? AND f.numfact = ?)"),
                 valores, [&espera](const InstrucaoDirecta& q) { espera = q.inteiro(0) > 0; });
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

AdicaoDocumento AdicaoDocumento::verifica(QSqlDatabase& db, const Pedido& pedido)
{
    AdicaoDocumento a(pedido);
    const auto recusa = [&a](Recusa r) {
        a.recusa_ = r;
        return a;
    };
    const QString numero = pedido.numeroFolha.trimmed();
    if (numero == QStringLiteral("0000000000"))
        return recusa(Recusa::FolhaZero);
    if (numero.isEmpty())
        return recusa(Recusa::SemNumero);
    if (pedido.dataFolha.trimmed().isEmpty())
        return recusa(Recusa::SemData);
    // Every read of the checks at once, in one round trip; then judged in
    // their order.
    LeiturasJuntas juntas(db);
    bool tomado = false;
    bool semTexto = true;
    if (pedido.linhasListadas == 0)
        juntaNumeroTomado(juntas, numero, tomado);
    else
        FolhaTextoVazio(juntas, pedido.numeroFolha, semTexto);
    std::optional<QString> nome;
    ::nomeFornecedor(juntas, pedido.fornecedor, nome);
    const QString documento = QStringLiteral("tipo = ? AND numero = ? AND fornecedor = ?");
    const QVariantList chave{pedido.tipo, pedido.numero, pedido.fornecedor};
    juntas.junta(QStringLiteral("SELECT * FROM movfor WHERE ") + documento + QStringLiteral(" ORDER BY record LIMIT 1"),
                 chave, [&a](const InstrucaoDirecta& q) {
                     const QSqlRecord r = q.registo();
                     const QVariantMap registo{{QStringLiteral("record"), r.value(QStringLiteral("record"))}};
                     a.documento_ = RegistoCarregado::lido(QStringLiteral("movfor"), registo, r);
                 });
    std::optional<bool> espera;
    juntaEspera(juntas,
                QStringLiteral("m.record = (SELECT record FROM movfor WHERE ") + documento
                    + QStringLiteral(" ORDER BY record LIMIT 1)"),
                chave, pedido, espera);
    // What the window tells the user after the write, read before it: inside
    // it, the other stations' new documents would count as a conflict with
    // this write on a server; after its commit, a read that failed would
    // turn a done save into a failure.
    juntas.junta(QStringLiteral("SELECT 1 FROM movfor WHERE tipo = ? AND fornecedor = ? LIMIT 1"),
                 {QStringLiteral("RE"), pedido.fornecedor},
                 [&a](const InstrucaoDirecta&) { a.temRequisicoes_ = true; });
    juntas.corre();

    if (tomado)
        return recusa(Recusa::NumeroTomado);
    if (!semTexto)
        return recusa(Recusa::TextoEspecial);
    a.nome_ = nome.value_or(QString());
    if (!a.documento_)
        return recusa(Recusa::Eliminado);
    // Refused before the budget check too: an entry already added stays in
    // the list with its tick.
    if (!espera.value_or(false))
        return recusa(Recusa::JaLancado);
    return a;
}

QString AdicaoDocumento::rubrica() const
{
    return documento_ ? Sql::texto(documento_->valor(QStringLiteral("rubrica"))) : QString();
}

PedidoVerba AdicaoDocumento::pedidoVerba() const
{
    PedidoVerba p;
    p.rubrica = rubrica();
    p.mes = EDivDatas::daBD(pedido_.dataFolha).month();
    if (documento_) {
        p.valor = Sql::montante(documento_->valor(QStringLiteral("valor")));
        p.centroCusto = Sql::texto(documento_->valor(QStringLiteral("centrocusto")));
    }
    p.fornecedor = pedido_.fornecedor;
    return p;
}

VerbaDocumento AdicaoDocumento::verificaVerba(QSqlDatabase& db, const ValoresSessao& sessao)
{
    sessaoVerba_ = sessao;
    return ::verificaVerba(db, pedidoVerba(), sessao);
}

AdicaoDocumento::Resultado AdicaoDocumento::grava(QSqlDatabase& db) const
{
    if (recusa_ != Recusa::Nenhuma || !documento_)
        throw std::logic_error("AdicaoDocumento::grava sem verificação aprovada");
    const RegistoCarregado& d = *documento_;
    Resultado r;
    r.temRequisicoes = temRequisicoes_;
    const qint64 registo = d.valor(QStringLiteral("record")).toLongLong();
    Transacao transacao(db);
    // The guards, checked inside the transaction, which decides, and the
    // writes they allow, in one round trip: the writes run before the
    // guards are judged, and a guard that fails leaves the transaction to
    // roll them back.
    LeiturasJuntas juntas(db, LeiturasJuntas::Escritas::NaTransaccao);
    // A new sheet's number was free at the check; another station may have
    // opened a sheet under it since.
    bool tomado = false;
    if (pedido_.linhasListadas == 0)
        juntaNumeroTomado(juntas, pedido_.numeroFolha.trimmed(), tomado);
    QList<QSqlRecord> agora;
    d.releitura(juntas, agora);
    std::optional<bool> espera;
    juntaEspera(juntas, QStringLiteral("m.record = ?"), {registo}, pedido_, espera);
    // The budget the window's check found, asked again before the writes
    // (they must not count): another station's commitment or processed
    // sheet may have used it since.
    std::function<VerbaDocumento()> verba;
    if (sessaoVerba_)
        verba = ::verificaVerba(db, juntas, pedidoVerba(), *sessaoVerba_);
    const auto recusada = [&](bool comVerba) -> std::optional<Recusa> {
        if (tomado)
            return Recusa::NumeroTomado;
        if (d.estado(agora) == RegistoCarregado::Estado::Desaparecido)
            return Recusa::Eliminado;
        if (!*espera)
            return Recusa::JaLancado;
        // Only a refusal counts here: the window showed the warning already.
        if (comVerba && verba && !verba().continua)
            return Recusa::SemVerba;
        return std::nullopt;
    };
    d.actualizacao(juntas, {{QStringLiteral("situacao"), QStringLiteral("T")},
                            {QStringLiteral("datafolha"), pedido_.dataFolha},
                            {QStringLiteral("folhanum"), pedido_.numeroFolha}});

    const QVariant descv = montanteCopiado(d.valor(QStringLiteral("descv")));
    const bool desconto = !Sql::montante(descv).zero();
    const QVariant afecta = d.valor(QStringLiteral("afecta"));
    const QVariant valor = montanteCopiado(d.valor(QStringLiteral("valor")));
    const QVariant datafact = dataDocumento(d);
    juntas.junta(QStringLiteral("INSERT INTO movfolha (CodProgOper, IntervCom, Portaria, conta, fornecedor, numfact, "
                                "tipfact, datafact, afecta, valor, numfolha, datafolha, nordem, natureza, aberto, "
                                "centrocusto, descc, descv, descp) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {d.valor(QStringLiteral("CodProgOper")), d.valor(QStringLiteral("IntervCom")),
                  d.valor(QStringLiteral("Portaria")), d.valor(QStringLiteral("rubrica")), pedido_.fornecedor,
                  pedido_.numero, pedido_.tipo, datafact, afecta, valor, pedido_.numeroFolha, pedido_.dataFolha,
                  pedido_.linhasListadas + 1, QStringLiteral("F"), QStringLiteral("S"),
                  d.valor(QStringLiteral("centrocusto")),
                  desconto ? d.valor(QStringLiteral("descc")) : QVariant(), desconto ? descv : QVariant(),
                  desconto ? montanteCopiado(d.valor(QStringLiteral("descp"))) : QVariant()});
    LimiteSomas::verificaFolha(juntas, pedido_.numeroFolha);
    try {
        juntas.corre();
    } catch (const ErroBD&) {
        // A write that failed where a guard had already refused it (the
        // line another station wrote meanwhile): the refusal, nothing
        // written.
        if (!espera)
            throw;
        if (const auto recusa = recusada(false)) {
            r.recusa = *recusa;
            return r;
        }
        throw;
    }
    if (const auto recusa = recusada(true)) {
        r.recusa = *recusa;
        return r;
    }
    // Still waiting, but changed in some other way since it was checked
    // (its amount, say): refused as a row changed at another station.
    d.confirma(agora);
    transacao.commit();

    LinhaDocumento& l = r.linha;
    l.fornecedor = pedido_.fornecedor;
    l.nome = nome_;
    l.tipo = pedido_.tipo;
    l.numero = pedido_.numero;
    r.afecta = Sql::texto(afecta);
    l.valor = Sql::montante(valor) * sinalAfecta(r.afecta);
    l.data = datafact.toString();
    l.rubrica = rubrica();
    l.centroCusto = Sql::texto(d.valor(QStringLiteral("centrocusto")));
    r.cativoAutomatico = Sql::inteiro(d.valor(QStringLiteral("CativoAutomatico"))) == 1;
    return r;
}
