#include "yearchange/TrincoServidor.h"

#include "core/Dialecto.h"
#include "core/ErroBD.h"
#include "core/Sql.h"

#include <QDateTime>

namespace {

// A moment of today by its time, of another day with its date.
QString hora(const QDateTime& t, const char* hoje, const char* outroDia)
{
    if (t.date() == QDate::currentDate())
        return QString::fromUtf8(hoje) + t.toString(QStringLiteral("hh:mm:ss"));
    return QString::fromUtf8(outroDia) + t.toString(QStringLiteral("dd-MM-yyyy 'às' hh:mm:ss"));
}

// The refusal with what the server shows of the holder, on this
// workstation's clock.
QString recusaDita(QSqlDatabase& db, const QString& nome, const QString& recusa, int limite)
{
    const std::optional<Dialecto::DonoTrinco> dono = Dialecto::donoTrinco(db, nome);
    if (!dono)
        return recusa;
    if (dono->emCurso)
        return recusa + QStringLiteral(" Está agora a trabalhar no servidor.");
    const QDateTime agora = QDateTime::currentDateTime();
    const QDateTime desde = agora.addMSecs(-dono->paradoMs);
    const QString parado = QStringLiteral(" Sem sinal dele desde ") + hora(desde, "as ", "");
    // Past the bound, the holder is none that gives it up (an older
    // release's): when it frees the lock is not known.
    if (dono->paradoMs > limite + 1000)
        return recusa + parado + u'.';
    return recusa + parado + QStringLiteral("; se assim continuar, fica livre ")
           + hora(desde.addMSecs(limite), "às ", "a ") + u'.';
}

} // namespace

TrincoServidor::TrincoServidor(QSqlDatabase& manutencao, const QString& nome, const QString& recusa)
    : db_(manutencao), limite_(Dialecto::limiteOciosaLongaMs())
{
    if (!Dialecto::tomaTrinco(db_, nome, limite_))
        throw ErroBD(ErroBD::ChamadaInvalida, recusaDita(db_, nome, recusa, limite_));
    processo_ = Dialecto::processoServidor(db_);
    desde_.start();
}

bool TrincoServidor::mesmaSessao() const
{
    return processo_ != 0 && Dialecto::processoServidor(db_) == processo_;
}

void TrincoServidor::toca()
{
    if (desde_.elapsed() >= limite_ / 4) {
        Sql::executa(db_, QStringLiteral("SELECT 1"));
        desde_.start();
    }
    if (!mesmaSessao())
        throw ErroBD(ErroBD::SemLigacaoServidor,
                     QStringLiteral("A abertura do novo ano foi interrompida: o servidor deu-a por abandonada, "
                                    "sem sinal deste posto de trabalho durante %1 segundos. Abra o ano de novo.")
                         .arg(limite_ / 1000));
}

bool TrincoServidor::nosso()
{
    try {
        Sql::executa(db_, QStringLiteral("SELECT 1"));
        desde_.start();
    } catch (const ErroBD&) {
        return false;
    }
    return mesmaSessao();
}
