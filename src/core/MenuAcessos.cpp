/*
 * Translates between a user's rights string and the ticked boxes of the users dialog. Tabela fixes
 * the order of both; caixasDe passes each box through muda, so the parent and child rules shape
 * what is read, while permite looks at one digit of the string and applies no such rule.
 */
#include "core/MenuAcessos.h"

#include "core/EntradaUtilizador.h"

namespace MenuAcessos {

namespace {

// A row's position is its slot number, and the last column refers to those numbers, so moving or
// inserting a row shifts the string's layout and the parents.
constexpr std::array<Slot, Slots> Tabela = {{
    {"T00", "T00", "Tabelas", 0},
    {"F00", "F00", "Ficheiros", 0},
    {"E00", "E00", "Entrada de Movimentos", 0},
    {"R00", "R00", "Requisições", 0},
    {"L00", "L00", "Listagens Diversas", 0},
    {"U00", "U00", "Utilitários", 0},
    {"T01", "t01", "Manutenção de Tabelas", 1},
    {"T02", "T02", "Listagem de Tabelas", 1},
    {"F01", "F01", "Manutenção de Ficheiros", 2},
    {"F02", "F02", "Listagem de Ficheiros", 2},
    {"E01", "E01", "Documentos de Fornecedores", 3},
    {"E02", "E02", "Introdução do Orçamento", 3},
    {"E03", "E03", "Lançamento de Ordenados", 3},
    {"R01", "R01", "Entrada de Mov. Requisições", 4},
    {"R02", "R02", "Impressão 2ªvias Requisições", 4},
    {"U01", "U01", "Mudança de Ano", 6},
    {"U02", "U02", "Prep. Plano para Excel", 6},
    {"U03", "U03", "Visualizar Histórico", 6},
    {"U04", "U04", "Configurar Programa", 6},
    {"U05", "U05", "Reparar Base de Dados", 6},
    {"E04", "E04", "Processamento de Folhas", 0},
}};

// Slot 1 gives index 4, the digit in "T00:1;", and slot 2 gives 10.
qsizetype posicaoDigito(int k) { return qsizetype(6 * k - 2); } // 0-based

} // namespace

const Slot& slot(int k) { return Tabela.at(std::size_t(k - 1)); }

bool permite(const QString& acessos, int k)
{
    const qsizetype i = posicaoDigito(k);
    if (i >= acessos.size())
        return false;
    const QChar c = acessos.at(i);
    return c >= u'1' && c <= u'9';
}

Caixas caixasDe(const QString& acessos)
{
    Caixas caixas{};
    for (int k = 1; k <= Slots; ++k) {
        const qsizetype i = posicaoDigito(k);
        // Only "1" ticks, so a digit "2" grants the menu in permite yet leaves its box unticked
        // here.
        muda(caixas, k, i < acessos.size() && acessos.at(i) == u'1');
    }
    return caixas;
}

QString texto(const Caixas& caixas)
{
    QString s;
    s.reserve(Comprimento);
    for (int k = 1; k <= Slots; ++k) {
        s += QLatin1String(slot(k).chave);
        s += caixas[std::size_t(k - 1)] ? QStringLiteral(":1;") : QStringLiteral(":0;");
    }
    return s;
}

void muda(Caixas& caixas, int k, bool marcada)
{
    bool& caixa = caixas[std::size_t(k - 1)];
    if (caixa == marcada)
        return;
    caixa = marcada;
    const int pai = slot(k).pai;
    if (pai == 0) {
        // Unticking a top-level box clears its children; they do not tick it again.
        if (!marcada) {
            for (int f = 1; f <= Slots; ++f) {
                if (slot(f).pai == k)
                    caixas[std::size_t(f - 1)] = false;
            }
        }
        return;
    }
    // Starting from all unticked, a ticked child has a ticked parent, so this changes something
    // only when a child is ticked.
    caixas[std::size_t(pai - 1)] = true;
}

bool mantemTodosOsMenus(const QString& codigoUtilizador)
{
    return codigoUtilizador == EntradaUtilizador::CodigoFornecedor;
}

} // namespace MenuAcessos
