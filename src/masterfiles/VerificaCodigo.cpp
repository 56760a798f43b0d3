#include "masterfiles/VerificaCodigo.h"

#include "core/Funcoes.h"
#include "masterfiles/CativosFornecedor.h"
#include "masterfiles/ConsultaRubrica.h"
#include "tables/ConsultaCambio.h"
#include "tables/ConsultaCentroCusto.h"
#include "tables/ConsultaTipoMov.h"

namespace VerificaCodigo {

namespace {

    constexpr int LarguraFornecedor = 8;

    VeredictoCodigo inexistente(TipoCodigo tipo, const QString& codigo)
    {
        VeredictoCodigo v;
        v.resultado = VeredictoCodigo::Resultado::Inexistente;
        v.codigo = codigo;
        v.mensagem = mensagemInexistente(tipo);
        return v;
    }

} // namespace

QString normaliza(TipoCodigo tipo, const QString& texto)
{
    const QString t = texto.trimmed();
    switch (tipo) {
    case TipoCodigo::TipoMovimento:
    case TipoCodigo::CentroCusto:
        return t.toUpper();
    case TipoCodigo::Fornecedor:
        return t.isEmpty() ? t : PreencheEsquerda(t.toUpper(), LarguraFornecedor);
    case TipoCodigo::Rubrica:
    case TipoCodigo::Cambio:
        break;
    }
    return t;
}

QString mensagemInexistente(TipoCodigo tipo)
{
    switch (tipo) {
    case TipoCodigo::TipoMovimento:
        return QStringLiteral("Tipo de Movimento Inexistente !");
    case TipoCodigo::Fornecedor:
        return QStringLiteral("Fornecedor Inexistente !");
    case TipoCodigo::Rubrica:
        return QStringLiteral("Conta Inexistente !");
    case TipoCodigo::CentroCusto:
        return QStringLiteral("Centro de Custo Inexistente !");
    case TipoCodigo::Cambio:
        return QStringLiteral("Câmbio Inexistente !");
    }
    return {};
}

VeredictoCodigo verifica(QSqlDatabase& db, TipoCodigo tipo, const QString& texto, UsoCodigo uso)
{
    const bool lancamento = uso == UsoCodigo::Lancamento;
    const QString codigo = normaliza(tipo, texto);
    if (codigo.isEmpty())
        return {};
    VeredictoCodigo v;
    v.resultado = VeredictoCodigo::Resultado::Aceite;
    v.codigo = codigo;
    switch (tipo) {
    case TipoCodigo::TipoMovimento: {
        const auto t = ConsultaTipoMov::procura(db, codigo);
        if (!t)
            return inexistente(tipo, codigo);
        v.descricao = t->descricao;
        v.afecta = t->afectafor;
        break;
    }
    case TipoCodigo::Fornecedor: {
        v.fornecedor = ConsultaFornecedor::procura(db, codigo);
        if (!v.fornecedor)
            return inexistente(tipo, codigo);
        v.descricao = v.fornecedor->nome;
        if (!lancamento)
            break;
        if (v.fornecedor->bloqueado) {
            v.resultado = VeredictoCodigo::Resultado::Recusado;
            v.mensagem = QStringLiteral("Fornecedor Bloqueado !\n") + v.fornecedor->msgBloq;
            break;
        }
        v.temCativos = CativosFornecedor::existem(db, codigo);
        break;
    }
    case TipoCodigo::Rubrica: {
        const auto r = ConsultaRubrica::procura(db, codigo);
        if (!r)
            return inexistente(tipo, codigo);
        v.descricao = r->titulo;
        // Only movement headings take documents; the stored kind must be "M" exactly.
        if (lancamento && !r->movimento()) {
            v.resultado = VeredictoCodigo::Resultado::Recusado;
            v.mensagem = QStringLiteral("Só pode utilizar Contas de Movimento !");
        }
        break;
    }
    case TipoCodigo::CentroCusto: {
        const auto c = ConsultaCentroCusto::procura(db, codigo);
        if (!c)
            return inexistente(tipo, codigo);
        v.descricao = c->descricao;
        break;
    }
    case TipoCodigo::Cambio: {
        const auto c = ConsultaCambio::procura(db, codigo);
        if (!c)
            return inexistente(tipo, codigo);
        v.descricao = c->descricao;
        v.taxa = c->valor;
        break;
    }
    }
    return v;
}

} // namespace VerificaCodigo
