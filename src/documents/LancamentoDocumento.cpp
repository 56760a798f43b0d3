
#include "documents/LancamentoDocumento.h"

#include "core/DiaValido.h"
#include "core/EsquerdaInteira.h"
#include "core/LeiturasJuntas.h"
#include "core/LimiteSomas.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "core/ValoresSessao.h"
#include "documents/SubsidioDocumento.h"
#include "documents/TamanhosMovfor.h"
#include "masterfiles/VerificaCodigo.h"

#include <functional>
#include <iterator>
#include <vector>

namespace LancamentoDocumento {

namespace {

    // What the checks found, for the row.
    struct Verificado {
        QString tipo;
        QString afecta;
        QString fornecedor;
        bool fornecedorComDescontos = false;
        QString rubrica;
        QString centroCusto;
    };

    std::optional<Recusa> recusa(const QString& mensagem, Campo campo, bool critico = false)
    {
        return Recusa{mensagem, campo, critico};
    }

    std::optional<Recusa> verificaPreenchidos(const DocumentoFornecedor& d, const ValoresSessao& sessao)
    {
        if (!diaValido(d.data))
            return recusa(QStringLiteral("Tem que Introduzir uma Data de Lançamento Válida!"), Campo::Data);
        if (d.data.left(4).toInt() != sessao.ano.trimmed().toInt())
            return recusa(QStringLiteral("Ano diferente do Ano em Aberto"), Campo::Data);
        // A field of blanks is filled here; the code checks below refuse it.
        if (d.tipo.isEmpty())
            return recusa(QStringLiteral("Tem que Introduzir um Tipo de Movimento Válido!"), Campo::Tipo);
        if (d.fornecedor.isEmpty())
            return recusa(QStringLiteral("Tem que Introduzir Fornecedor Válido!"), Campo::Fornecedor);
        if (d.rubrica.isEmpty())
            return recusa(QStringLiteral("Tem que Introduzir uma Rúbrica Válida!"), Campo::Rubrica);
        if (d.centroCusto.isEmpty())
            return recusa(QStringLiteral("Tem que Introduzir Centro de Custo Válido!"), Campo::CentroCusto);
        if (d.cambio.isEmpty())
            return recusa(QStringLiteral("Tem que Introduzir um Câmbio Válido!"), Campo::Cambio);
        if (d.numero.isEmpty())
            return recusa(QStringLiteral("Tem que Introduzir um Número de Documento!"), Campo::Numero);
        const QString valorZero = QStringLiteral("Não pode lançar Documentos com Valor igual a Zero");
        if (d.valor.zero())
            return recusa(valorZero, Campo::Valor);
        // A value that the rate turned into nothing (no rate yet, or a rate of
        // 0) would post a document of 0.
        if (d.valorFinal.zero())
            return recusa(valorZero, Campo::ValorFinal);
        if (d.usaDataAlternativa && !diaValido(d.dataAlternativa.trimmed()))
            return recusa(QStringLiteral("Tem que introduzir a data para a folha de pagamento!"),
                          Campo::DataAlternativa, true);
        return std::nullopt;
    }

    // The codes found again, as the field checks find them when the fields
    // are left: a field's state is no proof that its code still holds.
    // Inside `transacao`, when given, they go with its start.
    std::optional<Recusa> verificaCodigos(QSqlDatabase& db, const DocumentoFornecedor& d, Verificado& r,
                                          Transacao* transacao)
    {
        const struct {
            TipoCodigo tipo;
            const QString& texto;
            Campo campo;
        } codigos[] = {
            {TipoCodigo::TipoMovimento, d.tipo, Campo::Tipo},
            {TipoCodigo::Fornecedor, d.fornecedor, Campo::Fornecedor},
            {TipoCodigo::Rubrica, d.rubrica, Campo::Rubrica},
            {TipoCodigo::CentroCusto, d.centroCusto, Campo::CentroCusto},
            {TipoCodigo::Cambio, d.cambio, Campo::Cambio},
        };
        // Every code looked up in one round trip, then judged in order.
        LeiturasJuntas juntas = transacao ? LeiturasJuntas(db, *transacao) : LeiturasJuntas(db);
        std::vector<std::function<VeredictoCodigo()>> veredictos;
        for (const auto& c : codigos)
            veredictos.push_back(VerificaCodigo::verifica(juntas, c.tipo, c.texto));
        juntas.corre();
        for (std::size_t i = 0; i < std::size(codigos); ++i) {
            const auto& c = codigos[i];
            const VeredictoCodigo v = veredictos[i]();
            if (!v.aceite())
                return recusa(v.mensagem.isEmpty() ? VerificaCodigo::mensagemInexistente(c.tipo) : v.mensagem, c.campo);
            switch (c.tipo) {
            case TipoCodigo::TipoMovimento:
                r.tipo = v.codigo;
                r.afecta = v.afecta;
                break;
            case TipoCodigo::Fornecedor:
                r.fornecedor = v.codigo;
                r.fornecedorComDescontos = v.fornecedor && v.fornecedor->descontos;
                break;
            case TipoCodigo::Rubrica:
                r.rubrica = v.codigo.toUpper();
                break;
            case TipoCodigo::CentroCusto:
                r.centroCusto = v.codigo;
                break;
            case TipoCodigo::Cambio:
                break;
            }
        }
        return std::nullopt;
    }

    // The withholding that goes with the document: only one of some amount,
    // for a supplier subject to withholdings.
    const DocumentoFornecedor::Desconto* descontoLancado(const DocumentoFornecedor& d, const Verificado& r)
    {
        if (!d.desconto || d.desconto->valor.zero() || !r.fornecedorComDescontos)
            return nullptr;
        return &*d.desconto;
    }

    std::optional<Recusa> verificaTudo(QSqlDatabase& db, const DocumentoFornecedor& d, const ValoresSessao& sessao,
                                       Verificado& r, Transacao* transacao = nullptr)
    {
        if (auto falta = verificaPreenchidos(d, sessao))
            return falta;
        if (auto codigo = verificaCodigos(db, d, r, transacao))
            return codigo;
        const DocumentoFornecedor::Desconto* desconto = descontoLancado(d, r);
        if (desconto && (desconto->tipo < 1 || desconto->tipo > 4))
            return recusa(QStringLiteral("Não Selecionou o Desconto Pretendido"), Campo::Desconto);
        return std::nullopt;
    }

    // A text field left empty is stored as an empty text: Null says "never
    // written", which readers of these fields tell apart.
    QVariant texto(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

    // The alternative date is kept while unused, but only a real day.
    QString dataAlternativa(const DocumentoFornecedor& d)
    {
        const QString data = d.dataAlternativa.trimmed();
        return diaValido(data) ? data : QString();
    }

} // namespace

std::optional<Recusa> verifica(QSqlDatabase& db, const DocumentoFornecedor& d, const ValoresSessao& sessao)
{
    Verificado r;
    return verificaTudo(db, d, sessao, r);
}

std::optional<Recusa> lanca(QSqlDatabase& db, const DocumentoFornecedor& d, const ValoresSessao& sessao,
                            qint64* registo)
{
    const DocumentoFornecedor::Subsidio s = d.subsidio.value_or(DocumentoFornecedor::Subsidio{});
    // The codes are checked against their tables; the typed texts here.
    TamanhosMovfor::verifica({{QStringLiteral("numero"), d.numero},
                              {QStringLiteral("observa1"), d.observa1},
                              {QStringLiteral("observa2"), d.observa2},
                              {QStringLiteral("IntervCom"), d.intervCom},
                              {QStringLiteral("CodProgOper"), d.codProgOper},
                              {QStringLiteral("Ilha"), s.ilha},
                              {QStringLiteral("Concelho"), s.concelho},
                              {QStringLiteral("Freguesia"), s.freguesia}});
    // Checked inside the transaction, which holds the write lock (on a
    // server begun with the codes' look-up): what was found still holds when
    // the row is written.
    Transacao t(db, Transacao::Inicio::Junto);
    Verificado r;
    if (auto falta = verificaTudo(db, d, sessao, r, &t))
        return falta;

    const DocumentoFornecedor::Desconto* desconto = descontoLancado(d, r);
    const bool subsidio = d.subsidio.has_value();
    // The row, its audit row, the heading's sums check and the commit in one
    // round trip.
    LeiturasJuntas juntas(db, t);
    juntas.junta(
        QStringLiteral("INSERT INTO movfor (fornecedor, tipo, numero, data, afecta, natureza, observa1, observa2, "
                       "situacao, valor, datalanca, utilizador, centrocusto, rubrica, Portaria, IntervCom, "
                       "CodProgOper, descv, descp, descc, Ilha, Concelho, Freguesia, EncLegal, JOF, Finalidade, "
                       "Subsidio, DataAlternativa, UsaDataAlternativa) "
                       "VALUES (?, ?, ?, ?, ?, 'F', ?, ?, 'A', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?) RETURNING record"),
        {texto(r.fornecedor), texto(r.tipo), texto(d.numero), texto(d.data), texto(r.afecta), texto(d.observa1),
         texto(d.observa2), d.valorFinal.paraBD(), texto(d.data), texto(sessao.codUtilizador), texto(r.centroCusto),
         texto(r.rubrica), d.portaria ? 1 : 0, texto(d.intervCom), texto(d.codProgOper),
         desconto ? desconto->valor.paraBD() : QVariant(), desconto ? desconto->percentagem.paraBD() : QVariant(),
         desconto ? QVariant(desconto->tipo) : QVariant(), texto(s.ilha), texto(s.concelho), texto(s.freguesia),
         texto(esquerdaInteira(s.encLegal, SubsidioDocumento::LimiteTexto)),
         texto(esquerdaInteira(s.jof, SubsidioDocumento::LimiteTexto)),
         texto(esquerdaInteira(s.finalidade, SubsidioDocumento::LimiteTexto)), subsidio ? 1 : 0,
         texto(dataAlternativa(d)), d.usaDataAlternativa ? 1 : 0},
        [registo](const InstrucaoDirecta& q) {
            if (registo)
                *registo = q.inteiro(0);
        });
    RegistaHistory(juntas, QStringLiteral("Lançamento Doc Fornecedor :") + r.tipo + QStringLiteral("  ") + d.numero,
                   QStringLiteral("C"), sessao);
    LimiteSomas::verificaRubrica(juntas, r.rubrica);
    juntas.correEConfirma();
    return std::nullopt;
}

} // namespace LancamentoDocumento
