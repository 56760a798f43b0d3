#include "Corrida.h"

#include "BaseTeste.h"
#include "LimitesEnsaio.h"

#include "core/FicheiroAno.h"
#include "core/LocalAno.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

namespace {

const char* const VarPosto = "PUBL_POSTO";
const char* const VarBase = "PUBL_POSTO_BASE";
const char* const VarRondas = "PUBL_POSTO_RONDAS";
// The password the test's process holds for a server year, as if typed at
// the station's sign-on: over TCP the server asks for it.
const char* const VarSenha = "PUBL_POSTO_PALAVRA_PASSE";
const QString Pronto = QStringLiteral("@posto pronto");
const QString Ronda = QStringLiteral("@posto ronda ");
const QString Barreira = QStringLiteral("@posto espera");
constexpr int Espera = 60000;

void escreve(const QString& linha)
{
    std::fputs(('\n' + linha + '\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// In a station's process, whether its side is running a round, and whether
// the side stopped at the round's barrier already.
bool emRonda = false;
bool passouBarreira = false;

// A station's process: connect, say so, then run a round each time the test
// releases it, reporting each as "@posto ronda <ronda> <erro> <valor>".
void correPosto(int posto, int rondas, const QString& caminho, const LadoPosto& lado)
{
    std::optional<Ligacao> ligacao;
    int erroLigacao = 0;
    try {
        if (LocalAno::eServidor(caminho))
            LocalAno::guardaPalavraPasse(LocalAno::servidor(caminho), qEnvironmentVariable(VarSenha));
        ligacao.emplace(caminho);
    } catch (const ErroBD& e) {
        erroLigacao = e.numero();
    }
    escreve(Pronto);
    for (int ronda = 0; ronda < rondas; ++ronda) {
        std::string partida;
        if (!std::getline(std::cin, partida))
            return;
        int erro = erroLigacao;
        QString valor;
        emRonda = true;
        passouBarreira = false;
        if (ligacao) {
            try {
                valor = lado(ligacao->db(), posto, ronda);
            } catch (const ErroBD& e) {
                erro = e.numero();
            } catch (...) {
                erro = -1;
            }
        }
        escreve(Ronda + QStringLiteral("%1 %2 ").arg(ronda).arg(erro) +
                QString::fromLatin1(valor.toUtf8().toBase64()));
    }
}

// One station seen from the test: its process and what it printed so far.
struct Estacao {
    QProcess processo;
    QString saida;
    qsizetype lido = 0; // how much of saida was searched for reports

    // Reads on until a line starting with `marca` shows up; that line's
    // remainder, or nullopt when the process ended or stayed silent.
    std::optional<QString> espera(const QString& marca)
    {
        const auto r = esperaUma({marca});
        return r ? std::optional<QString>(r->second) : std::nullopt;
    }

    // The same for the first of several marks: which one, and the remainder.
    std::optional<std::pair<int, QString>> esperaUma(const QStringList& marcas)
    {
        for (;;) {
            for (qsizetype fim; (fim = saida.indexOf(u'\n', lido)) >= 0;) {
                const QString linha = saida.mid(lido, fim - lido);
                lido = fim + 1;
                for (int i = 0; i < marcas.size(); ++i)
                    if (linha.startsWith(marcas[i]))
                        return std::pair<int, QString>(i, linha.mid(marcas[i].size()));
            }
            const bool pronto = processo.waitForReadyRead(Espera);
            const QByteArray novo = processo.readAllStandardOutput();
            if (!pronto && novo.isEmpty())
                return std::nullopt;
            saida += QString::fromUtf8(novo);
        }
    }
};

} // namespace

bool emPosto() { return qEnvironmentVariableIsSet(VarPosto); }

bool barreiraPostos()
{
    if (!emRonda)
        return false;
    if (passouBarreira)
        return true;
    passouBarreira = true;
    escreve(Barreira);
    std::string solta;
    std::getline(std::cin, solta);
    return true;
}

std::optional<std::vector<std::vector<LadoProcesso>>> postosEmRondas(const QString& caminho, int postos, int rondas,
                                                                    const LadoPosto& lado)
{
    if (emPosto()) {
        correPosto(qEnvironmentVariableIntValue(VarPosto), qEnvironmentVariableIntValue(VarRondas),
                   qEnvironmentVariable(VarBase), lado);
        return std::nullopt;
    }
    // Each station's fixture makes a year file of its own from the model of
    // its year: made here once, not by every station at once (a year on the
    // server is no file, and its model is not made otherwise).
    const QString ano = LocalAno::ano(caminho);
    if (FicheiroAno::anoValido(ano))
        preparaModeloFicheiro(ano.toInt());
    const testing::TestInfo* teste = testing::UnitTest::GetInstance()->current_test_info();
    const QString filtro = QStringLiteral("--gtest_filter=%1.%2")
                               .arg(QString::fromUtf8(teste->test_suite_name()), QString::fromUtf8(teste->name()));
    std::vector<std::unique_ptr<Estacao>> estacoes;
    for (int i = 0; i < postos; ++i) {
        auto& e = *estacoes.emplace_back(std::make_unique<Estacao>());
        QProcessEnvironment ambiente = ambienteUmCaso();
        ambiente.insert(QString::fromLatin1(VarPosto), QString::number(i));
        ambiente.insert(QString::fromLatin1(VarBase), caminho);
        ambiente.insert(QString::fromLatin1(VarRondas), QString::number(rondas));
        if (LocalAno::eServidor(caminho))
            ambiente.insert(QString::fromLatin1(VarSenha), LocalAno::palavraPasse(LocalAno::servidor(caminho)));
        e.processo.setProcessEnvironment(ambiente);
        e.processo.setProcessChannelMode(QProcess::MergedChannels);
        e.processo.start(QCoreApplication::applicationFilePath(), {filtro});
    }
    // Every connection is open before any side starts.
    std::vector<bool> vivo(static_cast<std::size_t>(postos), true);
    for (std::size_t i = 0; i < estacoes.size(); ++i)
        vivo[i] = estacoes[i]->espera(Pronto).has_value();

    std::vector<std::vector<LadoProcesso>> r(static_cast<std::size_t>(rondas),
                                           std::vector<LadoProcesso>(static_cast<std::size_t>(postos)));
    // Releases the stations `quais` at once.
    const auto solta = [&](const std::vector<std::size_t>& quais) {
        for (const std::size_t i : quais)
            estacoes[i]->processo.write("\n");
        // QProcess writes from its event loop: push every release out now,
        // not when the wait for that station's report comes round.
        for (const std::size_t i : quais)
            estacoes[i]->processo.waitForBytesWritten(Espera);
    };
    for (int ronda = 0; ronda < rondas; ++ronda) {
        const QString marca = Ronda + QString::number(ronda) + u' ';
        const auto regista = [&](std::size_t i, const std::optional<QString>& relato) {
            LadoProcesso& l = r[std::size_t(ronda)][i];
            l.saida = estacoes[i]->saida;
            if (!relato) {
                vivo[i] = false;
                return;
            }
            const QStringList partes = relato->split(u' ');
            l.correu = true;
            l.erro = partes.value(0).toInt();
            l.valor = QString::fromUtf8(QByteArray::fromBase64(partes.value(1).toLatin1()));
        };
        std::vector<std::size_t> vivos;
        for (std::size_t i = 0; i < estacoes.size(); ++i)
            if (vivo[i])
                vivos.push_back(i);
        solta(vivos);
        // A side that stops at the round's barrier (barreiraPostos) waits
        // there until every station has reached it or ended its round.
        std::vector<std::size_t> naBarreira;
        for (const std::size_t i : vivos) {
            const auto chegou = estacoes[i]->esperaUma({Barreira, marca});
            if (chegou && chegou->first == 0)
                naBarreira.push_back(i);
            else
                regista(i, chegou ? std::optional<QString>(chegou->second) : std::nullopt);
        }
        solta(naBarreira);
        for (const std::size_t i : naBarreira)
            regista(i, estacoes[i]->espera(marca));
        for (std::size_t i = 0; i < estacoes.size(); ++i)
            if (!vivo[i] && !r[std::size_t(ronda)][i].correu)
                r[std::size_t(ronda)][i].saida = estacoes[i]->saida;
    }
    for (auto& e : estacoes) {
        e->processo.closeWriteChannel();
        if (!e->processo.waitForFinished(Espera)) {
            e->processo.kill();
            e->processo.waitForFinished();
        }
    }
    return r;
}

std::optional<std::array<LadoProcesso, 2>> corridaProcessos(const QString& caminho,
                                                           const std::function<QString(QSqlDatabase&, int)>& lado)
{
    const auto rondas =
        postosEmRondas(caminho, 2, 1, [&lado](QSqlDatabase& db, int posto, int) { return lado(db, posto); });
    if (!rondas)
        return std::nullopt;
    return std::array<LadoProcesso, 2>{(*rondas)[0][0], (*rondas)[0][1]};
}

QProcessEnvironment ambienteUmCaso()
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        ambiente.remove(QString::fromLatin1(v));
    ambiente.insert(QStringLiteral("PUBL_TESTE_LIMITES"), limitesDoProcesso());
    return ambiente;
}
