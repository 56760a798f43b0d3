#include "Corrida.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

const char* const VarPosto = "PUBL_POSTO";
const char* const VarBase = "PUBL_POSTO_BASE";
const QString Pronto = QStringLiteral("@posto pronto");
const QString Erro = QStringLiteral("@posto erro ");
const QString Valor = QStringLiteral("@posto valor ");
constexpr int Espera = 60000;

void escreve(const QString& linha)
{
    std::fputs(('\n' + linha + '\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// A station's process: connect, say so, wait for the start, run the side.
void correPosto(int i, const QString& caminho, const std::function<QString(QSqlDatabase&, int)>& lado)
{
    std::optional<Ligacao> ligacao;
    int erro = 0;
    try {
        ligacao.emplace(caminho);
    } catch (const ErroBD& e) {
        erro = e.numero();
    }
    escreve(Pronto);
    std::string partida;
    std::getline(std::cin, partida);
    QString valor;
    if (ligacao) {
        try {
            valor = lado(ligacao->db(), i);
        } catch (const ErroBD& e) {
            erro = e.numero();
        } catch (...) {
            erro = -1;
        }
    }
    escreve(Erro + QString::number(erro));
    escreve(Valor + QString::fromLatin1(valor.toUtf8().toBase64()));
}

void le(QProcess& p, LadoProcesso& r) { r.saida += QString::fromUtf8(p.readAllStandardOutput()); }

QString linhaCom(const QString& saida, const QString& marca)
{
    for (const QString& l : saida.split(u'\n'))
        if (l.startsWith(marca))
            return l.mid(marca.size()).trimmed();
    return {};
}

} // namespace

std::optional<std::array<LadoProcesso, 2>> corridaProcessos(const QString& caminho,
                                                           const std::function<QString(QSqlDatabase&, int)>& lado)
{
    if (qEnvironmentVariableIsSet(VarPosto)) {
        correPosto(qEnvironmentVariableIntValue(VarPosto), qEnvironmentVariable(VarBase), lado);
        return std::nullopt;
    }
    const testing::TestInfo* teste = testing::UnitTest::GetInstance()->current_test_info();
    const QString filtro = QStringLiteral("--gtest_filter=%1.%2")
                               .arg(QString::fromUtf8(teste->test_suite_name()), QString::fromUtf8(teste->name()));
    std::array<QProcess, 2> processos;
    std::array<LadoProcesso, 2> r;
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(VarPosto), QString::number(i));
        ambiente.insert(QString::fromLatin1(VarBase), caminho);
        processos[i].setProcessEnvironment(ambiente);
        processos[i].setProcessChannelMode(QProcess::MergedChannels);
        processos[i].start(QCoreApplication::applicationFilePath(), {filtro});
    }
    // Both connections are open before either side starts.
    for (int i = 0; i < 2; ++i)
        while (!r[i].saida.contains(Pronto) && processos[i].waitForReadyRead(Espera))
            le(processos[i], r[i]);
    for (QProcess& p : processos) {
        p.write("\n");
        p.closeWriteChannel();
    }
    for (int i = 0; i < 2; ++i) {
        if (!processos[i].waitForFinished(Espera)) {
            processos[i].kill();
            processos[i].waitForFinished();
        }
        le(processos[i], r[i]);
        const QString erro = linhaCom(r[i].saida, Erro);
        r[i].correu = !erro.isEmpty();
        r[i].erro = erro.toInt();
        r[i].valor = QString::fromUtf8(QByteArray::fromBase64(linhaCom(r[i].saida, Valor).toLatin1()));
    }
    return r;
}
