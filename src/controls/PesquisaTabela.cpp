/*
 * Checks the description of a pick list, copies it into the window's parameters and runs the
 * window modally. The overload with separate arguments only packs them into a description and
 * hands it on, so the checks stand in one place.
 */
#include "controls/PesquisaTabela.h"

#include "controls/Dialogo.h"
#include "controls/WPesqTabelas.h"
#include "core/MainMod.h"
#include "core/Sql.h"

void PesquisaTabela(int colunaOrdem, const QString& titulo, const QString& sufixoSQL, const QStringList& campos,
                    const QStringList& titulos, const QList<int>& larguras, const QString& baseDados,
                    const QString& tabela, const OpcoesPesquisa& opcoes)
{
    DescricaoPesquisa d;
    d.titulo = titulo;
    d.tabela = tabela;
    d.condicao = sufixoSQL;
    d.valores = opcoes.valoresSufixo;
    d.campos = campos;
    d.titulos = titulos;
    d.larguras = larguras;
    d.colunaOrdem = colunaOrdem;
    d.colunasMontante = opcoes.colunasMontante;
    d.colunasData = opcoes.colunasData;
    PesquisaTabela(d, baseDados);
}

void PesquisaTabela(const DescricaoPesquisa& lista, const QString& baseDados)
{
    // The table and its columns are joined into the window's statement as
    // they are: plain names only.
    bool nomesBons = Sql::identificadorValido(lista.tabela);
    for (const QString& c : lista.campos)
        nomesBons = nomesBons && Sql::identificadorValido(c);
    // Titles, widths and fields must match in number. The test for an empty list also protects the
    // clamp below, which needs an upper limit of at least 1.
    if (lista.campos.isEmpty() || lista.campos.size() != lista.titulos.size()
        || lista.larguras.size() != lista.titulos.size() || !nomesBons) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Arrays mal definidos !"));
        return;
    }
    WPesqTabelas::Parametros p;
    p.campos = lista.campos;
    p.titulos = lista.titulos;
    p.larguras = lista.larguras;
    p.tabela = lista.tabela;
    p.sufixo = lista.condicao;
    p.valoresSufixo = lista.valores;
    // An empty name means the database in the global BaseDados.
    p.baseDados = baseDados.isEmpty() ? BaseDados : baseDados;
    // Order columns count from 1. With four fields, 0 becomes 1 and 9 becomes 4.
    p.colunaOrdem = std::clamp(lista.colunaOrdem, 1, int(lista.campos.size()));
    p.colunasMontante = lista.colunasMontante;
    p.colunasData = lista.colunasData;
    WPesqTabelas janela(std::move(p));
    janela.setWindowTitle(lista.titulo);
    // Runs before the window is shown modally, once its parameters and title are set.
    janela.carrega();
    // A box closed by any other way than a choice counts as a cancel.
    if (Dialogo::executa(janela) != QDialog::Accepted)
        janela.reject();
}
