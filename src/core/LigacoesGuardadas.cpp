#include "core/LigacoesGuardadas.h"

#include "core/Dialecto.h"
#include "core/Ligacao.h"
#include "core/Pq.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// One is what a window closed and another opened needs; each kept session
// is one of the server's connections, which every station shares.
constexpr int PorAno = 1;

struct Guardada {
    QString local;
    QString nome;
};

struct Estado {
    QMutex trinco;
    std::vector<Guardada> livres;
    bool fechoNaSaida = false;
};

Estado& estado()
{
    // Never destroyed: the connections go with the application object, while
    // Qt's database registry still exists.
    static Estado* e = new Estado;
    return *e;
}

} // namespace

namespace LigacoesGuardadas {

QString toma(const QString& local)
{
    Estado& e = estado();
    QMutexLocker l(&e.trinco);
    const auto i = std::find_if(e.livres.begin(), e.livres.end(), [&](const Guardada& g) { return g.local == local; });
    if (i == e.livres.end())
        return {};
    QString nome = std::move(i->nome);
    e.livres.erase(i);
    return nome;
}

bool ociosa(const QSqlDatabase& db)
{
    pg_conn* c = Dialecto::ligacaoServidor(db);
    return c && pq::PQstatus(c) == CONNECTION_OK && pq::PQtransactionStatus(c) == PQTRANS_IDLE
           && !Ligacao::escritaAberta(db);
}

bool guarda(const QString& local, const QString& nome, const QSqlDatabase& db)
{
    if (!ociosa(db))
        return false;
    Estado& e = estado();
    QMutexLocker l(&e.trinco);
    if (std::count_if(e.livres.begin(), e.livres.end(), [&](const Guardada& g) { return g.local == local; }) >= PorAno)
        return false;
    e.livres.push_back({local, nome});
    if (!e.fechoNaSaida && QCoreApplication::instance()) {
        qAddPostRoutine(fecha);
        e.fechoNaSaida = true;
    }
    return true;
}

void fecha()
{
    std::vector<Guardada> livres;
    {
        Estado& e = estado();
        QMutexLocker l(&e.trinco);
        livres.swap(e.livres);
    }
    for (const Guardada& g : livres)
        Ligacao::fechaGuardada(g.nome);
}

} // namespace LigacoesGuardadas
