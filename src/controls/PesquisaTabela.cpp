#include "controls/PesquisaTabela.h"

#include "controls/Dialogo.h"
#include "controls/WPesqTabelas.h"

void PesquisaTabela(int colunaOrdem, const QString& titulo, const QString& sufixoSQL, const QStringList& campos,
                    const QStringList& titulos, const QList<int>& larguras, const QString& baseDados,
                    const QString& tabela, const OpcoesPesquisa& opcoes)
{
    bool nomesBons = !tabela.contains(u']');
    for (const QString& c : campos)
        nomesBons = nomesBons && !c.contains(u']') && !c.trimmed().isEmpty();
    if (campos.isEmpty() || campos.size() != titulos.size() || larguras.size() != titulos.size() || !nomesBons) {
        Dialogo::mensagem(Dialogo::Icone::Nenhum, QStringLiteral("Arrays mal definidos !"));
        return;
    }
    WPesqTabelas::Parametros p;
    p.campos = campos;
    p.titulos = titulos;
    p.larguras = larguras;
    p.tabela = tabela;
    p.sufixo = sufixoSQL;
    p.valoresSufixo = opcoes.valoresSufixo;
    p.baseDados = baseDados;
    p.colunaOrdem = std::clamp(colunaOrdem, 1, int(campos.size()));
    p.colunasMontante = opcoes.colunasMontante;
    p.colunasData = opcoes.colunasData;
    WPesqTabelas janela(std::move(p));
    janela.setWindowTitle(titulo);
    janela.carrega();
    // A box closed by any other way than a choice counts as a cancel.
    if (Dialogo::executa(janela) != QDialog::Accepted)
        janela.reject();
}
