#include "requisitions/ReqTransGravacao.h"

#include "budget/ControloOrcamento.h"
#include "core/ErroBD.h"
#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/LimiteSomas.h"
#include "core/Sql.h"
#include "core/TamanhoCampo.h"
#include "core/Transacao.h"
#include "requisitions/CativoRequisicao.h"
#include "requisitions/ReqTransCativo.h"

#include <QStringList>

#include <functional>

namespace ReqTransGravacao {

namespace {

// The requisition row of a new requisition joined to the save's writes;
// `record` holds its Record once they have run.
void insere(LeiturasJuntas& escritas, const ReqTrans& r, qint64& record)
{
    QStringList nomes;
    QStringList marcas;
    QVariantList valores;
    for (const auto& [nome, valor] : r.campos()) {
        nomes << nome;
        marcas << QStringLiteral("?");
        valores << valor;
    }
    escritas.junta(QStringLiteral("INSERT INTO ReqTrans (%1) VALUES (%2) RETURNING Record")
                       .arg(nomes.join(u", "), marcas.join(u", ")),
                   valores, [&record](const InstrucaoDirecta& q) { record = q.inteiro(0); });
}

QVariantMap mapa(const ReqTrans& r)
{
    QVariantMap m;
    for (const auto& [nome, valor] : r.campos())
        m.insert(nome, valor);
    return m;
}

} // namespace

namespace {

const QString NumeroExisteSql = QStringLiteral("SELECT 1 FROM ReqTrans WHERE Numero = ? LIMIT 1");

} // namespace

bool numeroExiste(QSqlDatabase& db, const QString& numero)
{
    return Sql::existe(db, NumeroExisteSql, {numero});
}

Gravacao grava(QSqlDatabase& db, const Pedido& pedido, const ValoresSessao& sessao)
{
    const bool nova = !pedido.carregado;
    ReqTrans r = pedido.requisicao;
    if (nova) {
        r.numero = r.numero.trimmed();
        if (r.numero.isEmpty())
            throw ErroBD(ErroBD::ChamadaInvalida, SemNumero);
    } else {
        r.numero = Sql::texto(pedido.carregado->valor(QStringLiteral("Numero")));
    }
    const int mes = CativoRequisicao::mes(r.data);
    if (const QString excedido = r.campoExcedido(); !excedido.isEmpty())
        TamanhoCampo::verifica(mapa(r).value(excedido), ReqTrans::tamanho(excedido));

    Gravacao g;
    Transacao t(db, Transacao::Inicio::Junto);
    // The guards, read inside the transaction, which decides, in one round
    // trip with its start: the number still free (or the row as loaded), no
    // commitment of the number yet, the budget and the commitment's codes.
    LeiturasJuntas leituras(db, t);
    bool existe = false;
    QList<QSqlRecord> agora;
    if (nova)
        leituras.junta(NumeroExisteSql, {r.numero}, [&existe](const InstrucaoDirecta&) { existe = true; });
    else
        pedido.carregado->releitura(leituras, agora);
    const auto& c = pedido.compromisso;
    bool jaCativada = false;
    std::function<VeredictoOrcamento()> orcamento;
    CativoRequisicao::Escrita escritaCativo;
    if (c) {
        ReqTransCativo::existe(leituras, r.numero, r.fornecedor, jaCativada);
        if (r.ival > Montante()) {
            orcamento = ControlaOrcamento(leituras, c->rubrica, mes, r.ival, c->centroCusto, {}, sessao);
            escritaCativo = CativoRequisicao::adiciona(leituras,
                                                       {ReqTrans::numeroCativo(r.numero), r.fornecedor, r.data,
                                                        c->observacao, c->centroCusto, c->rubrica, r.ival},
                                                       sessao.codUtilizador);
        }
    }
    leituras.corre();
    if (nova) {
        if (existe) {
            g.resultado = Resultado::NumeroExistente;
            return g;
        }
    } else {
        pedido.carregado->confirma(agora);
    }

    LeiturasJuntas escritas(db, t);
    if (c) {
        if (jaCativada) {
            g.cativacao = Cativacao::JaExiste;
        } else if (r.ival <= Montante()) {
            g.cativacao = Cativacao::SemVerba;
        } else {
            const VeredictoOrcamento v = orcamento();
            if (v.continua()) {
                qint64 registo = 0;
                escritaCativo(escritas, registo);
                g.cativacao = Cativacao::Cativada;
            } else {
                g.cativacao = Cativacao::SemVerba;
                g.mensagemOrcamento = v.mensagem;
            }
        }
    }

    if (nova) {
        // With the commit (its record known once its rows come: not when
        // the connection was lost with the commit on its way and the server
        // made it).
        insere(escritas, r, g.record);
        escritas.correEConfirma();
        return g;
    }
    // The commitment written first: the amount that follows the
    // requisition is its too.
    escritas.corre();
    if (pedido.valorSegue) {
        // Links given since the change was loaded hold part of the
        // commitment: its amount is no longer the requisition's.
        if (ReqTransCativo::primeiraLigacao(db, r.numero))
            throw ErroBD(ErroBD::FicheiroBloqueado, QStringLiteral("ligacao"));
        for (const ReqTransCativo::Linha& l : ReqTransCativo::linhas(db, r.numero)) {
            // A lower amount frees budget: only a raise is checked.
            if (r.ival <= l.valor)
                continue;
            const VeredictoOrcamento v =
                ControlaOrcamento(db, l.rubrica, mes, r.ival, l.centroCusto, {}, sessao, l.record);
            if (!v.continua()) {
                Gravacao recusa;
                recusa.resultado = Resultado::ValorRecusado;
                recusa.mensagemOrcamento = v.mensagem;
                return recusa;
            }
        }
        Sql::executa(db, QStringLiteral("UPDATE movfor SET valor = ? WHERE tipo = 'RE' AND numero = ?"),
                     {r.ival.paraBD(), ReqTrans::numeroCativo(r.numero)});
        for (const ReqTransCativo::Linha& l : ReqTransCativo::linhas(db, r.numero))
            LimiteSomas::verificaRubrica(db, l.rubrica);
    }
    pedido.carregado->actualiza(db, mapa(r));
    g.record = pedido.carregado->valor(QStringLiteral("Record")).toLongLong();
    t.commit();
    return g;
}

} // namespace ReqTransGravacao
