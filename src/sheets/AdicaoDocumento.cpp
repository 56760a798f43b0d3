#include "sheets/AdicaoDocumento.h"

#include "core/EDivDatas.h"
#include "core/FolhaTextoVazio.h"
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
// commitment, and no sheet line of it anywhere.
bool espera(QSqlDatabase& db, qint64 registo, const AdicaoDocumento::Pedido& p)
{
    return Sql::existe(db,
                       QStringLiteral("SELECT 1 FROM movfor m WHERE m.record = ? "
                                      "AND (CASE WHEN coalesce(m.CativoAutomatico, 0) = 1 THEN m.situacao = ? "
                                      "ELSE m.situacao = ? END) "
                                      "AND NOT EXISTS (SELECT 1 FROM movfolha f WHERE f.fornecedor = ? "
                                      "AND f.tipfact = ? AND f.numfact = ?)"),
                       {registo, QStringLiteral("C"), QStringLiteral("A"), p.fornecedor, p.tipo, p.numero});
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
    if (pedido.linhasListadas == 0) {
        // The number was free when it was opened; another station may have
        // taken it since.
        if (Sql::existe(db, QStringLiteral("SELECT 1 FROM movfolha WHERE numfolha = ? LIMIT 1"), {numero}))
            return recusa(Recusa::NumeroTomado);
    } else if (!FolhaTextoVazio(db, pedido.numeroFolha)) {
        return recusa(Recusa::TextoEspecial);
    }
    a.nome_ = ::nomeFornecedor(db, pedido.fornecedor).value_or(QString());
    const QVariant registo = Sql::valor(
        db,
        QStringLiteral("SELECT record FROM movfor WHERE tipo = ? AND numero = ? AND fornecedor = ? "
                       "ORDER BY record LIMIT 1"),
        {pedido.tipo, pedido.numero, pedido.fornecedor});
    if (registo.isValid())
        a.documento_ = RegistoCarregado::le(db, QStringLiteral("movfor"), {{QStringLiteral("record"), registo}});
    if (!a.documento_)
        return recusa(Recusa::Eliminado);
    // Refused before the budget check too: an entry already added stays in
    // the list with its tick.
    if (!espera(db, registo.toLongLong(), pedido))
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

AdicaoDocumento::Resultado AdicaoDocumento::grava(QSqlDatabase& db) const
{
    if (recusa_ != Recusa::Nenhuma || !documento_)
        throw std::logic_error("AdicaoDocumento::grava sem verificação aprovada");
    const RegistoCarregado& d = *documento_;
    Resultado r;
    // What the window tells the user after the write, read before it: inside
    // it, the other stations' new documents would count as a conflict with
    // this write on a server; after its commit, a read that failed would
    // turn a done save into a failure.
    r.temRequisicoes = Sql::existe(db, QStringLiteral("SELECT 1 FROM movfor WHERE tipo = ? AND fornecedor = ? LIMIT 1"),
                                   {QStringLiteral("RE"), pedido_.fornecedor});
    Transacao transacao(db);
    // A new sheet's number was free at the check; another station may have
    // opened a sheet under it since, and the transaction decides.
    if (pedido_.linhasListadas == 0
        && Sql::existe(db, QStringLiteral("SELECT 1 FROM movfolha WHERE numfolha = ? LIMIT 1"),
                       {pedido_.numeroFolha.trimmed()})) {
        r.recusa = Recusa::NumeroTomado;
        return r;
    }
    if (d.estado(db) == RegistoCarregado::Estado::Desaparecido) {
        r.recusa = Recusa::Eliminado;
        return r;
    }
    if (!espera(db, d.valor(QStringLiteral("record")).toLongLong(), pedido_)) {
        r.recusa = Recusa::JaLancado;
        return r;
    }
    // Still waiting, but changed in some other way since it was checked
    // (its amount, say): refused as a row changed at another station.
    d.actualiza(db, {{QStringLiteral("situacao"), QStringLiteral("T")},
                     {QStringLiteral("datafolha"), pedido_.dataFolha},
                     {QStringLiteral("folhanum"), pedido_.numeroFolha}});

    const QVariant descv = montanteCopiado(d.valor(QStringLiteral("descv")));
    const bool desconto = !Sql::montante(descv).zero();
    const QVariant afecta = d.valor(QStringLiteral("afecta"));
    const QVariant valor = montanteCopiado(d.valor(QStringLiteral("valor")));
    const QVariant datafact = dataDocumento(d);
    Sql::executa(db,
                 QStringLiteral("INSERT INTO movfolha (CodProgOper, IntervCom, Portaria, conta, fornecedor, numfact, "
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
    LimiteSomas::verificaFolha(db, pedido_.numeroFolha);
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
