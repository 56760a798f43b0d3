#include "core/LigacaoLeitura.h"

#include "core/Ligacao.h"
#include "core/LigacoesGuardadas.h"
#include "core/LocalAno.h"
#include "core/MainMod.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <memory>

namespace {

struct Estado {
    std::unique_ptr<Ligacao> ligacao;
    QString caminho;
    bool fechoNaSaida = false;
};

Estado& estado()
{
    // Never destroyed: the connection goes with the application object (see
    // db()), while Qt's database registry still exists.
    static Estado* e = new Estado;
    return *e;
}

void fechaNaSaida() { LigacaoLeitura::fecha(); }

// BaseDados is a name in the data folder, the current folder, or a server's
// address.
QString caminhoAberto()
{
    return LocalAno::eServidor(BaseDados) ? BaseDados : QFileInfo(BaseDados).absoluteFilePath();
}

void guarda(Estado& e, std::unique_ptr<Ligacao> ligacao, const QString& caminho)
{
    e.ligacao = std::move(ligacao);
    e.caminho = caminho;
    if (!e.fechoNaSaida && QCoreApplication::instance()) {
        qAddPostRoutine(fechaNaSaida);
        e.fechoNaSaida = true;
    }
}

} // namespace

namespace LigacaoLeitura {

QSqlDatabase& db()
{
    Estado& e = estado();
    const QString caminho = caminhoAberto();
    if (e.ligacao && e.caminho != caminho)
        fecha();
    if (!e.ligacao)
        guarda(e, std::make_unique<Ligacao>(caminho, QStringLiteral("publ_leitura_partilhada"), Ligacao::Uso::Leitura),
               caminho);
    return e.ligacao->db();
}

void adopta(std::unique_ptr<Ligacao> ligacao)
{
    fecha();
    if (ligacao)
        guarda(estado(), std::move(ligacao), caminhoAberto());
}

void fecha()
{
    Estado& e = estado();
    e.ligacao.reset();
    e.caminho.clear();
    LigacoesGuardadas::fecha();
}

bool aberta() { return estado().ligacao != nullptr; }

} // namespace LigacaoLeitura
