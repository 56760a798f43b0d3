// A day's mixed work of several stations on one server year: each station a
// process of its own (a copy of this program) with its own connection, all
// released together, each working as a clerk at the windows does for a fixed
// time (or a fixed number of rounds): a supplier document posted, put into
// the clerk's payment sheet through the budget check, a manual commitment
// through its checks, and one of two lists read. Every save runs through
// repeteConflitos, as the windows' guarded calls do. Measured: saves a second
// for the whole group, each save's time (the slowest, the 99th percentile),
// the saves refused for a conflict after the retries.
//
// Settings (environment): PUBL_DIA_POSTOS the station counts to run, "1,8"
// by default; PUBL_DIA_SEGUNDOS how long each run works, 10 by default;
// PUBL_DIA_RONDAS a fixed number of rounds a station instead of a time;
// PUBL_DIA_MOVIMENTOS the year's size, 50,000 movements by default;
// PUBL_DIA_PARTILHA=0 each station on a heading of its own; PUBL_DIA_LISTAS=0
// saves only.
#include "AnoOrcamento.h"
#include "AnoPlano.h"
#include "AnoServidor.h"
#include "ParServidor.h"
#include "SaldoServidor.h"
#include "SimplesPg.h"

#include "budget/ControloOrcamento.h"
#include "budget/PeriodosOrcamento.h"
#include "commitments/CativosManuais.h"
#include "controls/ModeloConsulta.h"
#include "core/Configuracao.h"
#include "core/ErroBD.h"
#include "core/Ligacao.h"
#include "core/LocalAno.h"
#include "core/Montante.h"
#include "core/SomasMes.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "core/ValoresSessao.h"
#include "documents/LancamentoDocumento.h"
#include "documents/ListaDocumentos.h"
#include "sheets/AdicaoDocumento.h"
#include "sheets/FolhaPagamento.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

// The budget headings every station posts to: shared, as an office's
// clerks share them, each with room for far more than a day's work.
constexpr int RubricasPartilhadas = 16;
// Lines a payment sheet takes before the clerk opens a new one.
constexpr int LinhasPorFolha = 20;
const QString Data = QStringLiteral("2026-06-15");
const QString Centro = QStringLiteral("CC1");
const QString Tipo = QStringLiteral("FT");

const char* const VarPosto = "PUBL_DIA_POSTO";
const char* const VarBase = "PUBL_DIA_BASE";
const char* const VarCorrida = "PUBL_DIA_CORRIDA";
const QString Pronto = QStringLiteral("@dia pronto");
const QString Fim = QStringLiteral("@dia fim ");

int movimentos()
{
    const int n = qEnvironmentVariableIntValue("PUBL_DIA_MOVIMENTOS");
    return n > 0 ? n : 50000;
}
int segundos()
{
    const int n = qEnvironmentVariableIntValue("PUBL_DIA_SEGUNDOS");
    return n > 0 ? n : 10;
}
int rondasFixas() { return qEnvironmentVariableIntValue("PUBL_DIA_RONDAS"); }
// PUBL_DIA_PARTILHA=0: each station posts to a heading of its own, to see
// what sharing the headings' budget costs.
bool partilha() { return qEnvironmentVariable("PUBL_DIA_PARTILHA") != u"0"; }
// PUBL_DIA_LISTAS=0: saves only, no list read, to see how the writes alone
// go together.
bool listas() { return qEnvironmentVariable("PUBL_DIA_LISTAS") != u"0"; }

// What a run writes in its rows' remark, to find them again.
QString marca(int corrida) { return QStringLiteral("Dia misto %1").arg(corrida); }

QString rubricaPartilhada(int i) { return AnoOrcamento::rubrica(i * (AnoOrcamento::Rubricas / RubricasPartilhadas)); }

// Station p's own supplier (one on file and not blocked: the year's codes
// ending in 0 have a situation of their own), apart from the others' in the
// code's order as an office's clerks' suppliers are.
QString fornecedor(int posto)
{
    int f = (11 + 61 * posto) % AnoOrcamento::FornecedoresFicha;
    if (f % 10 == 0)
        ++f;
    return QStringLiteral("%1").arg(f, 8, 10, QChar(u'0'));
}

// A supplier document of station p's, posted on the day of the run: a
// number as a supplier writes one, one of the shared headings at random.
DocumentoFornecedor documentoDoPosto(int posto, int corrida, QRandomGenerator& g, const QString& num)
{
    DocumentoFornecedor d;
    d.data = Data;
    d.numero = num;
    d.tipo = Tipo;
    d.fornecedor = fornecedor(posto);
    d.rubrica = partilha() ? rubricaPartilhada(int(g.bounded(RubricasPartilhadas)))
                           : rubricaPartilhada(posto % RubricasPartilhadas);
    d.centroCusto = Centro;
    d.cambio = QStringLiteral("EUR");
    d.valor = Montante::deCentimos(g.bounded(100, 500'000));
    d.valorFinal = d.valor;
    d.observa1 = marca(corrida);
    return d;
}

// The clerk's session at station p.
ValoresSessao sessaoDoPosto(int posto)
{
    ValoresSessao s;
    s.ano = QStringLiteral("2026");
    s.codUtilizador = QStringLiteral("P%1").arg(posto);
    s.nomeUtilizador = QStringLiteral("Posto %1").arg(posto);
    s.controlo = QStringLiteral("M");
    s.cativos = true;
    return s;
}

// The year: the chart's copy of the budget benchmarks' year, with the tables
// the entry windows check their codes against and the shared headings
// given room.
struct Ano {
    QTemporaryDir dir;
    QString caminho;

    explicit Ano(int n) : caminho(dir.filePath(QStringLiteral("publ2026.db")))
    {
        QFile::copy(AnoPlano::caminho(n), caminho);
        QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
        Ligacao ligacao(caminho);
        QSqlDatabase& db = ligacao.db();
        Transacao t(db);
        auto x = [&db](const char* sql, const QVariantList& v = {}) { Sql::executa(db, QString::fromUtf8(sql), v); };
        x("INSERT INTO tiposmov (CODIGO, DESCRICAO, AFECTAFOR) VALUES ('FT', 'Factura', '+')");
        x("INSERT INTO cambios (CODIGO, DESCRICAO, VALOR) VALUES ('EUR', 'Euro', ?)",
          {Montante::deUnidades(1).paraBD()});
        x("INSERT INTO situacoes (CODIGO, DESCRICAO, BLOQUEADO, MSGBLOQ) VALUES ('A', 'Activo', 0, ''), "
          "('I', 'Inactivo', 1, 'Inactivo')");
        for (int i = 0; i < RubricasPartilhadas; ++i)
            for (const char* tipo : {"I", "R"})
                x("INSERT INTO movplano (conta, centrocusto, data, tipo, valor) VALUES (?, ?, '2026-01-02', ?, ?)",
                  {rubricaPartilhada(i), Centro, QString::fromLatin1(tipo),
                   Montante::deUnidades(10'000'000'000).paraBD()});
        t.commit();
        Sql::executa(db, QStringLiteral("ANALYZE"));
    }
};

// The year on the server for a run of that many stations, made on first use.
const QString& endereco(int postos)
{
    static std::map<int, std::unique_ptr<Ano>> anos;
    std::unique_ptr<Ano>& a = anos[movimentos()];
    if (!a)
        a = std::make_unique<Ano>(movimentos());
    return AnoServidor::copia(a->caminho, QStringLiteral("publ_bench_dia_%1_%2").arg(movimentos()).arg(postos));
}

// What one station did.
struct Relato {
    int documentos = 0, linhas = 0, cativos = 0; // saves that went through, by kind
    // By kind: documents, sheet lines, commitments, lists.
    std::array<int, 4> falhadas{};   // threw: a conflict after the retries, or any other error
    std::array<int, 4> repeticoes{}; // runs again after a conflict
    int recusadas = 0;               // a save a rule refused (none expected: every heading has room)
    int listagens = 0;
    qint64 decorridoUs = 0;
    std::vector<qint64> gravacoesUs; // each save that went through
    std::vector<qint64> listagensUs;
    QString primeiroErro;

    int gravacoes() const { return documentos + linhas + cativos; }
};

// The station's side: a clerk's day, round after round, until the time is
// up (or the rounds are done).
class Posto {
public:
    Posto(QSqlDatabase& db, int posto, int corrida) : db_(db), posto_(posto), corrida_(corrida),
          g_(quint32(corrida * 1000 + posto))
    {
        sessao_ = sessaoDoPosto(posto);
        novaFolha();
    }

    // One read of the codes before the start, as a window open for a while
    // has read them.
    void aquece() { LancamentoDocumento::verifica(db_, documento(QStringLiteral("D")), sessao_); }

    Relato corre(Relogio::time_point ate, int rondas)
    {
        const auto inicio = Relogio::now();
        for (int ronda = 0; rondas > 0 ? ronda < rondas : Relogio::now() < ate; ++ronda) {
            ronda_ = ronda;
            if (lancaDocumento() && (rondas > 0 || Relogio::now() < ate))
                adicionaAFolha();
            if (rondas == 0 && Relogio::now() >= ate)
                break;
            cativa();
            if (rondas == 0 && Relogio::now() >= ate)
                break;
            if (listas())
                lista();
        }
        r_.decorridoUs = std::chrono::duration_cast<std::chrono::microseconds>(Relogio::now() - inicio).count();
        return r_;
    }

private:
    // A document's number as suppliers write theirs: anything, so that the
    // stations' numbers fall all over the number's index, not side by side.
    QString numero(const char* letra)
    {
        const qint64 n = g_.bounded(Q_INT64_C(100'000'000'000));
        return QLatin1String(letra) + QStringLiteral("%1").arg(n, 11, 10, QChar(u'0'));
    }

    DocumentoFornecedor documento(const QString& num) { return documentoDoPosto(posto_, corrida_, g_, num); }

    void novaFolha()
    {
        ++folhas_;
        numeroFolha_ = QStringLiteral("9%1%2%3")
                           .arg(corrida_ % 100, 2, 10, QChar(u'0'))
                           .arg(posto_ % 100, 2, 10, QChar(u'0'))
                           .arg(folhas_, 5, 10, QChar(u'0'));
        linhasFolha_ = 0;
    }

    // One save: its time when it went through, what went wrong otherwise.
    // `accao` returns whether the rule let it through.
    template <class F>
    bool grava(F&& accao)
    {
        const auto t0 = Relogio::now();
        try {
            if (!accao()) {
                ++r_.recusadas;
                return false;
            }
        } catch (const ErroBD& e) {
            ++r_.falhadas[size_t(tipo_)];
            if (r_.primeiroErro.isEmpty())
                r_.primeiroErro = QStringLiteral("%1 %2").arg(e.numero()).arg(e.detalhe());
            return false;
        } catch (const std::exception& e) {
            ++r_.falhadas[size_t(tipo_)];
            if (r_.primeiroErro.isEmpty())
                r_.primeiroErro = QString::fromUtf8(e.what());
            return false;
        }
        r_.gravacoesUs.push_back(
            std::chrono::duration_cast<std::chrono::microseconds>(Relogio::now() - t0).count());
        return true;
    }

    // A rule run as the window's guarded call runs it, its reruns counted.
    template <class F>
    decltype(auto) guardado(F&& regra)
    {
        int vezes = 0;
        struct Conta {
            int& vezes;
            int& repeticoes;
            ~Conta() { repeticoes += std::max(0, vezes - 1); }
        } conta{vezes, r_.repeticoes[size_t(tipo_)]};
        return repeteConflitos([&]() -> decltype(auto) {
            ++vezes;
            return regra();
        });
    }

    // The supplier documents window's "Lançar".
    bool lancaDocumento()
    {
        tipo_ = 0;
        documento_ = documento(numero("D"));
        const bool ok = grava([&] {
            // The record the sheet window's list of waiting documents shows.
            const auto recusa =
                guardado([&] { return LancamentoDocumento::lanca(db_, documento_, sessao_, &registo_); });
            if (recusa && r_.primeiroErro.isEmpty())
                r_.primeiroErro = recusa->mensagem;
            return !recusa;
        });
        r_.documentos += ok;
        return ok;
    }

    // The payment sheet's "Adicionar" of the document just posted: the
    // checks, the budget check, the line.
    void adicionaAFolha()
    {
        tipo_ = 1;
        const bool ok = grava([&] {
            AdicaoDocumento::Pedido p;
            p.numeroFolha = numeroFolha_;
            p.dataFolha = Data;
            p.linhasListadas = linhasFolha_;
            p.fornecedor = documento_.fornecedor;
            p.tipo = Tipo;
            p.numero = documento_.numero;
            p.listado = AdicaoDocumento::Pedido::Listado{documento_.rubrica, documento_.centroCusto,
                                                         documento_.valorFinal, registo_};
            const AdicaoDocumento::Resultado g =
                guardado([&] { return AdicaoDocumento::adiciona(db_, p, sessao_); });
            if (g.recusa == AdicaoDocumento::Recusa::SemVerba && !g.verba.isEmpty())
                return nota(g.verba);
            if (g.recusa != AdicaoDocumento::Recusa::Nenhuma)
                return nota(AdicaoDocumento::mensagem(g.recusa));
            return true;
        });
        r_.linhas += ok;
        if (ok && ++linhasFolha_ == LinhasPorFolha)
            novaFolha();
    }

    // The commitments window's "Adicionar": the dialog's checks, then the
    // write.
    void cativa()
    {
        tipo_ = 2;
        const DocumentoFornecedor d = documento(numero("C"));
        CativosManuais::Cativo c;
        c.fornecedor = d.fornecedor;
        c.tipo = Tipo;
        c.numero = d.numero;
        c.data = Data;
        c.afecta = QStringLiteral("+");
        c.observa1 = marca(corrida_);
        c.valor = d.valor;
        c.centroCusto = Centro;
        c.rubrica = d.rubrica;
        const bool ok = grava([&] {
            const CativosManuais::Entrada e{c.data, c.fornecedor, c.rubrica, c.centroCusto, c.tipo, c.numero, c.valor};
            const auto v = guardado([&] { return CativosManuais::verificaEntrada(db_, e, sessao_); });
            if (!v.passa())
                return nota(v.mensagem + u' ' + v.mensagemOrcamento);
            const auto g = guardado([&] { return CativosManuais::adiciona(db_, c, sessao_); });
            return g.gravado() || nota(g.veredicto.mensagem + u' ' + g.veredicto.mensagemOrcamento);
        });
        r_.cativos += ok;
    }

    // A list read as its window loads it, through its guarded call: every
    // other round the documents waiting for a sheet (the sheet window), else
    // the clerk's own supplier documents into the grid's model.
    void lista()
    {
        tipo_ = 3;
        const auto t0 = Relogio::now();
        try {
            if (ronda_ % 2 == 0) {
                benchmark::DoNotOptimize(guardado([&] { return FolhaPagamento::documentosDisponiveis(db_); }).size());
            } else {
                ListaDocumentos::Filtro f;
                f.fornecedor = fornecedor(posto_);
                const ListaDocumentos::Consulta c = ListaDocumentos::filtrada(f);
                ModeloConsulta modelo;
                guardado([&] { modelo.carrega(db_, c.sql, c.valores); });
                benchmark::DoNotOptimize(modelo.rowCount());
            }
        } catch (const std::exception& e) {
            ++r_.falhadas[3];
            if (r_.primeiroErro.isEmpty())
                r_.primeiroErro = QString::fromUtf8(e.what());
            return;
        }
        ++r_.listagens;
        r_.listagensUs.push_back(std::chrono::duration_cast<std::chrono::microseconds>(Relogio::now() - t0).count());
    }

    bool nota(const QString& mensagem)
    {
        if (r_.primeiroErro.isEmpty())
            r_.primeiroErro = mensagem;
        return false;
    }

    QSqlDatabase& db_;
    int posto_;
    int corrida_;
    QRandomGenerator g_;
    ValoresSessao sessao_;
    int ronda_ = 0;
    int tipo_ = 0; // the kind of work under way, as Relato counts it
    int folhas_ = 0;
    QString numeroFolha_;
    int linhasFolha_ = 0;
    DocumentoFornecedor documento_;
    qint64 registo_ = 0; // its record
    Relato r_;
};

QString junta(const std::vector<qint64>& v)
{
    QStringList l;
    for (qint64 x : v)
        l << QString::number(x);
    return l.isEmpty() ? QStringLiteral("-") : l.join(u',');
}

std::vector<qint64> separa(const QString& s)
{
    std::vector<qint64> v;
    if (s == u"-")
        return v;
    for (const QString& x : s.split(u','))
        v.push_back(x.toLongLong());
    return v;
}

QString juntaTipos(const std::array<int, 4>& v)
{
    return QStringLiteral("%1/%2/%3/%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
}

std::array<int, 4> separaTipos(const QString& s)
{
    const QStringList l = s.split(u'/');
    return {l.value(0).toInt(), l.value(1).toInt(), l.value(2).toInt(), l.value(3).toInt()};
}

void escreve(const QString& linha)
{
    std::fputs(('\n' + linha + '\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// In a station's process: connect, say so, wait for the start, work, report,
// and end the process there.
[[noreturn]] void correPosto()
{
    const int posto = qEnvironmentVariableIntValue(VarPosto);
    Relato r;
    {
        std::optional<Ligacao> ligacao;
        std::optional<Posto> p;
        try {
            // The year may be reached through the run's relay (Rede), whose
            // address this process holds no password for yet.
            Servidor daBase = LocalAno::servidor(qEnvironmentVariable(VarBase));
            daBase.palavraPasse.clear();
            LocalAno::guardaPalavraPasse(daBase, AnoServidor::servidor()->palavraPasse);
            ligacao.emplace(qEnvironmentVariable(VarBase));
            p.emplace(ligacao->db(), posto, qEnvironmentVariableIntValue(VarCorrida));
            p->aquece();
        } catch (const std::exception& e) {
            escreve(QStringLiteral("@dia erro ") + QString::fromUtf8(e.what()));
            std::_Exit(1);
        }
        escreve(Pronto);
        std::string partida;
        std::getline(std::cin, partida);
        r = p->corre(Relogio::now() + std::chrono::seconds(segundos()), rondasFixas());
    }
    escreve(Fim + QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11")
                      .arg(r.documentos)
                      .arg(r.linhas)
                      .arg(r.cativos)
                      .arg(juntaTipos(r.falhadas))
                      .arg(r.recusadas)
                      .arg(juntaTipos(r.repeticoes))
                      .arg(r.listagens)
                      .arg(r.decorridoUs)
                      .arg(junta(r.gravacoesUs), junta(r.listagensUs),
                           QString::fromLatin1(r.primeiroErro.toUtf8().toBase64())));
    std::_Exit(0);
}

// One station seen from the run: its process and what it printed so far.
struct Estacao {
    QProcess processo;
    QString saida;
    qsizetype lido = 0;

    std::optional<QString> espera(const QString& marca, int ms)
    {
        const auto ate = Relogio::now() + std::chrono::milliseconds(ms);
        for (;;) {
            for (qsizetype fim; (fim = saida.indexOf(u'\n', lido)) >= 0;) {
                const QString linha = saida.mid(lido, fim - lido);
                lido = fim + 1;
                if (linha.startsWith(marca))
                    return linha.mid(marca.size());
            }
            const auto falta = std::chrono::duration_cast<std::chrono::milliseconds>(ate - Relogio::now()).count();
            if (falta <= 0)
                return std::nullopt;
            const bool pronto = processo.waitForReadyRead(int(falta));
            const QByteArray novo = processo.readAllStandardOutput();
            if (!pronto && novo.isEmpty())
                return std::nullopt;
            saida += QString::fromUtf8(novo);
        }
    }
};

qint64 percentil(std::vector<qint64> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// The whole group's saves a second at each station count this run measured.
std::map<int, double>& porSegundo()
{
    static std::map<int, double> m;
    return m;
}

// Ends a run with its reason (the benchmark library keeps only the pointer
// until it reports).
void falha(benchmark::State& state, const QString& porque)
{
    static std::string mensagem;
    mensagem = porque.toStdString();
    state.SkipWithError(mensagem.c_str());
}

void BM_DiaMistoServidor(benchmark::State& state)
{
    if (qEnvironmentVariableIsSet(VarPosto))
        correPosto();
    const int postos = int(state.range(0));
    static int corridas = 0;
    const int corrida = ++corridas;
    const QString& base = endereco(postos);

    for (auto _ : state) {
        std::vector<std::unique_ptr<Estacao>> estacoes;
        for (int i = 0; i < postos; ++i) {
            auto& e = *estacoes.emplace_back(std::make_unique<Estacao>());
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert(QString::fromLatin1(VarPosto), QString::number(i));
            ambiente.insert(QString::fromLatin1(VarBase), base);
            ambiente.insert(QString::fromLatin1(VarCorrida), QString::number(corrida));
            e.processo.setProcessEnvironment(ambiente);
            e.processo.setProcessChannelMode(QProcess::MergedChannels);
            e.processo.start(QCoreApplication::applicationFilePath(),
                             {QStringLiteral("--benchmark_filter=^BM_DiaMistoServidor/")});
        }
        auto termina = [&estacoes] {
            for (auto& e : estacoes) {
                e->processo.closeWriteChannel();
                if (!e->processo.waitForFinished(30000)) {
                    e->processo.kill();
                    e->processo.waitForFinished();
                }
            }
        };
        for (auto& e : estacoes)
            if (!e->espera(Pronto, 120000)) {
                termina();
                falha(state, "um posto não arrancou: " + e->saida.right(2000));
                return;
            }
        // Every station released at once.
        for (auto& e : estacoes)
            e->processo.write("\n");
        for (auto& e : estacoes)
            e->processo.waitForBytesWritten(5000);

        const int prazo = rondasFixas() > 0 ? 600000 : segundos() * 1000 + 120000;
        std::vector<Relato> relatos;
        QString erros;
        for (auto& e : estacoes) {
            const std::optional<QString> fim = e->espera(Fim, prazo);
            if (!fim) {
                termina();
                falha(state, "um posto não terminou: " + e->saida.right(2000));
                return;
            }
            const QStringList c = fim->split(u' ');
            Relato r;
            r.documentos = c.value(0).toInt();
            r.linhas = c.value(1).toInt();
            r.cativos = c.value(2).toInt();
            r.falhadas = separaTipos(c.value(3));
            r.recusadas = c.value(4).toInt();
            r.repeticoes = separaTipos(c.value(5));
            r.listagens = c.value(6).toInt();
            r.decorridoUs = c.value(7).toLongLong();
            r.gravacoesUs = separa(c.value(8));
            r.listagensUs = separa(c.value(9));
            r.primeiroErro = QString::fromUtf8(QByteArray::fromBase64(c.value(10).toLatin1()));
            if (!r.primeiroErro.isEmpty())
                erros += QStringLiteral("posto %1: %2\n").arg(relatos.size()).arg(r.primeiroErro);
            relatos.push_back(std::move(r));
        }
        termina();

        Relato soma;
        for (const Relato& r : relatos) {
            soma.documentos += r.documentos;
            soma.linhas += r.linhas;
            soma.cativos += r.cativos;
            for (size_t i = 0; i < 4; ++i) {
                soma.falhadas[i] += r.falhadas[i];
                soma.repeticoes[i] += r.repeticoes[i];
            }
            soma.recusadas += r.recusadas;
            soma.listagens += r.listagens;
            soma.decorridoUs = std::max(soma.decorridoUs, r.decorridoUs);
            soma.gravacoesUs.insert(soma.gravacoesUs.end(), r.gravacoesUs.begin(), r.gravacoesUs.end());
            soma.listagensUs.insert(soma.listagensUs.end(), r.listagensUs.begin(), r.listagensUs.end());
        }
        const double decorrido = double(soma.decorridoUs) / 1e6;
        state.SetIterationTime(decorrido);

        // What the stations said they saved is what the year holds: no save
        // lost, none reported that did not happen.
        Ligacao ligacao(base);
        QSqlDatabase& db = ligacao.db();
        const auto conta = [&db, corrida](const char* sql) {
            return int(Sql::inteiro(Sql::valor(db, QString::fromUtf8(sql), {marca(corrida)})));
        };
        const int documentos =
            conta("SELECT count(*) FROM movfor WHERE observa1 = ? AND coalesce(CativoAutomatico, 0) = 0");
        const int linhas = conta("SELECT count(*) FROM movfolha f JOIN movfor m ON m.fornecedor = f.fornecedor "
                                 "AND m.tipo = f.tipfact AND m.numero = f.numfact "
                                 "WHERE m.observa1 = ? AND coalesce(m.CativoAutomatico, 0) = 0");
        const int emFolha = conta("SELECT count(*) FROM movfor WHERE observa1 = ? AND situacao = 'T'");
        const int cativos = conta("SELECT count(*) FROM movfor WHERE observa1 = ? AND CativoAutomatico = 1 "
                                  "AND situacao = 'C'");
        if (documentos != soma.documentos || linhas != soma.linhas || emFolha != soma.linhas ||
            cativos != soma.cativos) {
            falha(state, QStringLiteral("o ano não tem o que os postos gravaram: documentos %1/%2, linhas "
                                               "%3/%4 (%5 em folha), cativos %6/%7")
                                    .arg(documentos)
                                    .arg(soma.documentos)
                                    .arg(linhas)
                                    .arg(soma.linhas)
                                    .arg(emFolha)
                                    .arg(cativos)
                                    .arg(soma.cativos));
            return;
        }
        if (soma.gravacoes() == 0 || decorrido <= 0) {
            falha(state, "nenhuma gravação: " + erros);
            return;
        }

        const double gravacoesS = soma.gravacoes() / decorrido;
        porSegundo()[postos] = gravacoesS;
        state.counters["gravacoes"] = soma.gravacoes();
        state.counters["gravacoes_s"] = gravacoesS;
        state.counters["maxima_ms"] = double(percentil(soma.gravacoesUs, 1)) / 1000;
        state.counters["p99_ms"] = double(percentil(soma.gravacoesUs, 0.99)) / 1000;
        state.counters["mediana_ms"] = double(percentil(soma.gravacoesUs, 0.5)) / 1000;
        state.counters["falhadas"] = soma.falhadas[0] + soma.falhadas[1] + soma.falhadas[2];
        state.counters["recusadas"] = soma.recusadas;
        state.counters["repeticoes"] = soma.repeticoes[0] + soma.repeticoes[1] + soma.repeticoes[2];
        state.counters["listagens"] = soma.listagens;
        state.counters["listagem_max_ms"] = double(percentil(soma.listagensUs, 1)) / 1000;
        if (postos != 1 && porSegundo().contains(1))
            state.counters["face_1_posto"] = gravacoesS / porSegundo()[1];
        // By kind (documents, sheet lines, commitments, lists), and the
        // first error each station met.
        std::fprintf(stderr, "%d postos: feitas %d/%d/%d/%d, falhadas %s, repetidas %s\n", postos, soma.documentos,
                     soma.linhas, soma.cativos, soma.listagens, qPrintable(juntaTipos(soma.falhadas)),
                     qPrintable(juntaTipos(soma.repeticoes)));
        if (!erros.isEmpty())
            std::fputs(erros.toUtf8().constData(), stderr);
    }
}

// The station counts of PUBL_DIA_POSTOS ("1,8" by default), one at a time.
void argumentos(benchmark::internal::Benchmark* b)
{
    QString postos = qEnvironmentVariable("PUBL_DIA_POSTOS");
    if (postos.isEmpty())
        postos = QStringLiteral("1,8");
    for (const QString& p : postos.split(u',', Qt::SkipEmptyParts))
        b->Arg(p.toInt());
    b->ArgName("postos")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK_SERVIDOR(BM_DiaMistoServidor, argumentos);

// One payment-sheet line saved as the window saves it, at one station
// (AdicaoDocumento::adiciona: the checks, the budget check of what the list
// showed and the line's write), on a document posted beforehand;
// against the same work bare on libpq in the fewest round trips the rule
// allows: one pipeline that opens the serializable transaction and reads
// what the rule needs (the document as it waits, its supplier's name,
// whether the sheet's number is taken, whether the supplier has
// requisitions, the budget check's own statement of the heading the list
// showed), then one that writes (the document turned "T", its line copied
// from it by one INSERT ... SELECT) and commits. Before timing, each side's
// documents are posted; after it, each side's sheet must hold exactly one
// line a save. With the relays (Rede): statements, round trips and bytes of
// each side a save.
constexpr int LinhasMedidas = 20;

struct LinhaSimples {
    SimplesPg::Base base;
    SimplesPg::Instrucao inicio, le, saldo, marca, linha, fim;

    explicit LinhaSimples(const QString& endereco)
        : base(endereco),
          inicio(base.c(), "BEGIN ISOLATION LEVEL SERIALIZABLE"),
          le(base.c(),
             "SELECT m.record, m.valor, m.rubrica, m.centrocusto, "
             "(SELECT NOME FROM fornecedor WHERE CODIGO = $3 ORDER BY CODIGO LIMIT 1), "
             "EXISTS (SELECT 1 FROM movfolha WHERE numfolha = $4), "
             "EXISTS (SELECT 1 FROM movfor WHERE tipo = 'RE' AND fornecedor = $3) "
             "FROM movfor m WHERE m.tipo = $1 AND m.numero = $2 AND m.fornecedor = $3 AND m.situacao = 'A' "
             "AND NOT EXISTS (SELECT 1 FROM movfolha f WHERE f.fornecedor = $3 AND f.tipfact = $1 "
             "AND f.numfact = $2) ORDER BY m.record LIMIT 1"),
          saldo(base.c(), SaldoServidorInstrucao),
          marca(base.c(), "UPDATE movfor SET situacao = 'T', datafolha = $2, folhanum = $3 "
                          "WHERE record = $1 AND situacao = 'A'"),
          linha(base.c(),
                "INSERT INTO movfolha (CodProgOper, IntervCom, Portaria, conta, fornecedor, numfact, tipfact, "
                "datafact, afecta, valor, numfolha, datafolha, nordem, natureza, aberto, centrocusto, descc, descv, "
                "descp) SELECT CodProgOper, IntervCom, Portaria, rubrica, fornecedor, numero, tipo, "
                "CASE WHEN UsaDataAlternativa = 1 THEN DataAlternativa ELSE data END, afecta, valor, $2, $3, $4, "
                "'F', 'S', centrocusto, CASE WHEN coalesce(descv, 0) <> 0 THEN descc END, "
                "CASE WHEN coalesce(descv, 0) <> 0 THEN descv END, CASE WHEN coalesce(descv, 0) <> 0 THEN descp END "
                "FROM movfor WHERE record = $1"),
          fim(base.c(), "COMMIT")
    {
    }

    // The save: false when the rule refuses it (the transaction then ends
    // with nothing written).
    bool grava(const DocumentoFornecedor& d, const QString& folha, int ordem)
    {
        le.texto(1, d.tipo).texto(2, d.numero).texto(3, d.fornecedor).texto(4, folha);
        saldo.texto(1, d.rubrica).texto(2, d.rubrica).texto(3, d.fornecedor);
        std::vector<PGresult*> r = SimplesPg::conduta(base.c(), {&inicio, &le, &saldo});
        const auto limpa = [&r] {
            for (PGresult* x : r)
                PQclear(x);
        };
        PGresult* doc = r[1];
        bool passa = PQntuples(doc) == 1 && (ordem > 1 || std::string_view(PQgetvalue(doc, 0, 5)) == "f");
        if (passa) {
            // The budget check's verdict: the period of the sheet's month
            // has room for the amount.
            const QString controlo = Configuracao::controloDe(
                PQgetisnull(r[2], 0, 0) ? QVariant() : QVariant(QString::fromUtf8(PQgetvalue(r[2], 0, 0))));
            const int meses = mesesPorPeriodo(controlo);
            MesesRubrica m;
            m.executado = leSomasMes(QByteArrayView(PQgetvalue(r[2], 0, 2)));
            const std::vector<PeriodoOrcamento> p = periodosOrcamento(
                quotaPeriodo(Montante::deBruto(std::strtoll(PQgetvalue(r[2], 0, 1), nullptr, 10)), controlo), meses, m);
            const int mes = QDate::fromString(Data, Qt::ISODate).month();
            const size_t i = meses > 0 ? size_t((mes - 1) / meses) : 0;
            passa = p.empty() || (i < p.size() && p[i].saldo >= Montante::deBruto(std::strtoll(PQgetvalue(doc, 0, 1),
                                                                                              nullptr, 10)));
        }
        if (!passa) {
            limpa();
            base.executa("ROLLBACK");
            return false;
        }
        const QByteArray registo(PQgetvalue(doc, 0, 0));
        limpa();
        marca.texto(1, registo.constData()).texto(2, Data).texto(3, folha);
        linha.texto(1, registo.constData()).texto(2, folha).texto(3, Data).inteiro(4, ordem);
        r = SimplesPg::conduta(base.c(), {&marca, &linha, &fim});
        const bool feito = std::string_view(PQcmdTuples(r[0])) == "1";
        for (PGresult* x : r)
            PQclear(x);
        return feito;
    }
};

void BM_LinhaFolhaParServidor(benchmark::State& estado)
{
    static int corridas = 100;
    const int corrida = ++corridas;
    const QString& base = endereco(0);
    Ligacao ligacao(base);
    QSqlDatabase& db = ligacao.db();
    const ValoresSessao sessao = sessaoDoPosto(1);
    QRandomGenerator g{quint32(corrida)};
    // Each side's documents, posted before the clock starts.
    std::vector<DocumentoFornecedor> programa, simples;
    std::vector<qint64> registos; // the program's documents' records, as its list shows them
    for (auto* lado : {&programa, &simples})
        for (int i = 0; i < LinhasMedidas; ++i) {
            DocumentoFornecedor d = documentoDoPosto(1, corrida, g,
                                                     QStringLiteral("L%1%2").arg(corrida).arg(lado->size() + 100000 * (lado == &simples)));
            qint64 registo = 0;
            if (LancamentoDocumento::lanca(db, d, sessao, &registo)) {
                estado.SkipWithError("documento recusado");
                return;
            }
            if (lado == &programa)
                registos.push_back(registo);
            lado->push_back(std::move(d));
        }
    const QString folhaPrograma = QStringLiteral("8%1").arg(corrida * 2, 9, 10, QChar(u'0'));
    const QString folhaSimples = QStringLiteral("8%1").arg(corrida * 2 + 1, 9, 10, QChar(u'0'));
    LinhaSimples s(base);
    size_t n = 0, ns = 0;
    bool recusou = false;
    ParServidor::mede(
        estado,
        [&] {
            const qint64 registo = registos.at(n);
            const DocumentoFornecedor& d = programa.at(n);
            AdicaoDocumento::Pedido p;
            p.numeroFolha = folhaPrograma;
            p.dataFolha = Data;
            p.linhasListadas = int(n++);
            p.fornecedor = d.fornecedor;
            p.tipo = Tipo;
            p.numero = d.numero;
            p.listado = AdicaoDocumento::Pedido::Listado{d.rubrica, d.centroCusto, d.valorFinal, registo};
            recusou |= AdicaoDocumento::adiciona(db, p, sessao).recusa != AdicaoDocumento::Recusa::Nenhuma;
        },
        [&] {
            recusou |= !s.grava(simples.at(ns), folhaSimples, int(ns + 1));
            ++ns;
        });
    const auto linhas = [&db](const QString& folha) {
        return Sql::inteiro(Sql::valor(db, QStringLiteral("SELECT count(*) FROM movfolha WHERE numfolha = ?"), {folha}));
    };
    if (recusou || linhas(folhaPrograma) != qint64(n) || linhas(folhaSimples) != qint64(ns))
        estado.SkipWithError("as folhas não têm uma linha por gravação");
}
BENCHMARK_SERVIDOR(BM_LinhaFolhaParServidor, [](benchmark::internal::Benchmark* b) {
    b->Iterations(LinhasMedidas)->Unit(benchmark::kMillisecond);
});

} // namespace
