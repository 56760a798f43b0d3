/*
 * Judges a typed code in two stages, so that several codes can share one trip to the database. The
 * joined form of verifica normalises the text, queues the look-ups its kind needs and returns a
 * function; once the batch has run, that function turns what was read into a verdict. The direct
 * form does the same with a batch of its own. Calling the returned function before the batch has
 * run would report a code that exists as not found.
 */
#include "masterfiles/VerificaCodigo.h"

#include "core/Funcoes.h"
#include "core/LeiturasJuntas.h"
#include "masterfiles/CativosFornecedor.h"
#include "masterfiles/ConsultaRubrica.h"
#include "tables/ConsultaCambio.h"
#include "tables/ConsultaCentroCusto.h"
#include "tables/ConsultaTipoMov.h"

#include <memory>

namespace VerificaCodigo {

namespace {

    // Supplier codes are looked up at this width: "12" becomes "00000012".
    constexpr int LarguraFornecedor = 8;

    // Builds a fresh verdict, so nothing but the code and the message is filled in. The code stays
    // in its normalised form; whether the field is then emptied is for the caller.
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
        // A blank text is returned before the padding. Padded, it would become eight zeros and be
        // looked up as a supplier instead of counting as nothing typed.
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

// The three steps depend on their order: queue the look-up, run the batch, then ask for the
// verdict.
VeredictoCodigo verifica(QSqlDatabase& db, TipoCodigo tipo, const QString& texto, UsoCodigo uso)
{
    LeiturasJuntas juntas(db);
    const auto veredicto = verifica(juntas, tipo, texto, uso);
    juntas.corre();
    return veredicto();
}

std::function<VeredictoCodigo()> verifica(LeiturasJuntas& juntas, TipoCodigo tipo, const QString& texto,
                                          UsoCodigo uso)
{
    const bool lancamento = uso == UsoCodigo::Lancamento;
    const QString codigo = normaliza(tipo, texto);
    // Nothing is queued for a blank code, and the default verdict is already Vazio.
    if (codigo.isEmpty())
        return [] { return VeredictoCodigo{}; };
    // What the look-ups find, kept for the verdict.
    struct Lido {
        std::optional<RegistoTipoMov> tipoMov;
        std::optional<ConsultaFornecedor::Fornecedor> fornecedor;
        bool cativos = false;
        std::optional<ConsultaRubrica::Rubrica> rubrica;
        std::optional<RegistoCentroCusto> centro;
        std::optional<ConsultaCambio::Cambio> cambio;
    };
    // The look-ups fill this after the function has returned, so it cannot be a local. The
    // returned function shares its ownership and keeps it alive; callers should hold on to that
    // function until the batch has run.
    const auto l = std::make_shared<Lido>();
    switch (tipo) {
    case TipoCodigo::TipoMovimento:
        ConsultaTipoMov::procura(juntas, codigo, l->tipoMov);
        break;
    case TipoCodigo::Fornecedor:
        ConsultaFornecedor::procura(juntas, codigo, l->fornecedor);
        // Read with it, though a blocked supplier does not need it.
        if (lancamento)
            CativosFornecedor::existem(juntas, codigo, l->cativos);
        break;
    case TipoCodigo::Rubrica:
        ConsultaRubrica::procura(juntas, codigo, l->rubrica);
        break;
    case TipoCodigo::CentroCusto:
        ConsultaCentroCusto::procura(juntas, codigo, l->centro);
        break;
    case TipoCodigo::Cambio:
        ConsultaCambio::procura(juntas, codigo, l->cambio);
        break;
    }
    // Captures by value, since the parameters and locals are gone when it is called. The verdict
    // starts as accepted, and each case below lowers it where a rule fails.
    return [l, tipo, codigo, lancamento] {
        VeredictoCodigo v;
        v.resultado = VeredictoCodigo::Resultado::Aceite;
        v.codigo = codigo;
        switch (tipo) {
        case TipoCodigo::TipoMovimento: {
            if (!l->tipoMov)
                return inexistente(tipo, codigo);
            v.descricao = l->tipoMov->descricao;
            v.afecta = l->tipoMov->afectafor;
            break;
        }
        case TipoCodigo::Fornecedor: {
            v.fornecedor = l->fornecedor;
            if (!v.fornecedor)
                return inexistente(tipo, codigo);
            v.descricao = v.fornecedor->nome;
            // As a filter criterion the supplier is accepted here, with its name and data, before
            // the blocked test. temCativos stays false, as the commitments were not read.
            if (!lancamento)
                break;
            // A blocked supplier leaves before temCativos is set, so the verdict never reports
            // commitments for it. The name and the supplier's data are already filled in.
            if (v.fornecedor->bloqueado) {
                v.resultado = VeredictoCodigo::Resultado::Recusado;
                v.mensagem = QStringLiteral("Fornecedor Bloqueado !\n") + v.fornecedor->msgBloq;
                break;
            }
            v.temCativos = l->cativos;
            break;
        }
        case TipoCodigo::Rubrica: {
            const auto& r = l->rubrica;
            if (!r)
                return inexistente(tipo, codigo);
            // Set before the kind is tested, so a refused heading still carries its title in the
            // verdict.
            v.descricao = r->titulo;
            // Only movement headings take documents; the stored kind must be "M" exactly.
            if (lancamento && !r->movimento()) {
                v.resultado = VeredictoCodigo::Resultado::Recusado;
                v.mensagem = QStringLiteral("Só pode utilizar Contas de Movimento !");
            }
            break;
        }
        case TipoCodigo::CentroCusto: {
            if (!l->centro)
                return inexistente(tipo, codigo);
            v.descricao = l->centro->descricao;
            break;
        }
        case TipoCodigo::Cambio: {
            if (!l->cambio)
                return inexistente(tipo, codigo);
            v.descricao = l->cambio->descricao;
            v.taxa = l->cambio->valor;
            break;
        }
        }
        return v;
    };
}

} // namespace VerificaCodigo
