#include "requisitions/ReqTransGravacao.h"

#include "budget/ControloOrcamento.h"
#include "core/ErroBD.h"
#include "core/LimiteSomas.h"
#include "core/Sql.h"
#include "core/TamanhoCampo.h"
#include "core/Transacao.h"
#include "requisitions/CativoRequisicao.h"
#include "requisitions/ReqTransCativo.h"

#include <QStringList>

namespace ReqTransGravacao {

namespace {

// The requisition row of a new requisition; its Record.
qint64 insere(QSqlDatabase& db, const ReqTrans& r)
{
    QStringList nomes;
    QStringList marcas;
    QVariantList valores;
    for (const auto& [nome, valor] : r.campos()) {
        nomes << nome;
        marcas << QStringLiteral("?");
        valores << valor;
    }
    return Sql::inteiro(Sql::valor(db,
                                   QStringLiteral("INSERT INTO ReqTrans (%1) VALUES (%2) RETURNING Record")
                                       .arg(nomes.join(u", "), marcas.join(u", ")),
                                   valores));
}

QVariantMap mapa(const ReqTrans& r)
{
    QVariantMap m;
    for (const auto& [nome, valor] : r.campos())
        m.insert(nome, valor);
    return m;
}

} // namespace

bool numeroExiste(QSqlDatabase& db, const QString& numero)
{
    return Sql::existe(db, QStringLiteral("SELECT 1 FROM ReqTrans WHERE Numero = ? LIMIT 1"), {numero});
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
    Transacao t(db);
    if (nova) {
        if (numeroExiste(db, r.numero)) {
            g.resultado = Resultado::NumeroExistente;
            return g;
        }
    } else {
        pedido.carregado->confirma(db);
    }

    if (const auto& c = pedido.compromisso) {
        if (ReqTransCativo::existe(db, r.numero, r.fornecedor)) {
            g.cativacao = Cativacao::JaExiste;
        } else if (r.ival <= Montante()) {
            g.cativacao = Cativacao::SemVerba;
        } else {
            const VeredictoOrcamento v = ControlaOrcamento(db, c->rubrica, mes, r.ival, c->centroCusto, {}, sessao);
            if (v.continua()) {
                CativoRequisicao::adiciona(db,
                                           {ReqTrans::numeroCativo(r.numero), r.fornecedor, r.data, c->observacao,
                                            c->centroCusto, c->rubrica, r.ival},
                                           sessao.codUtilizador);
                g.cativacao = Cativacao::Cativada;
            } else {
                g.cativacao = Cativacao::SemVerba;
                g.mensagemOrcamento = v.mensagem;
            }
        }
    }

    if (!nova && pedido.valorSegue) {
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

    if (nova) {
        g.record = insere(db, r);
    } else {
        pedido.carregado->actualiza(db, mapa(r));
        g.record = pedido.carregado->valor(QStringLiteral("Record")).toLongLong();
    }
    t.commit();
    return g;
}

} // namespace ReqTransGravacao
