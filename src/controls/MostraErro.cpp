/*
 * Turns error numbers into Portuguese text and shows that text in a critical message box. A number
 * is looked up in a fixed table; when the table has nothing for it, the caller's description is
 * used, and failing that a generic text with the number. Both ways of showing an error build their
 * text first and open the box only when it is not empty, so numbers of 0 or below stay silent.
 */
#include "controls/MostraErro.h"

#include "controls/Dialogo.h"
#include "core/ErroBD.h"

#include <initializer_list>

namespace {

struct Mensagem {
    std::initializer_list<int> numeros;
    // Both ends count: {3186, 3189} covers 3186, 3187, 3188 and 3189. An upper end of 0 marks a
    // row without a range.
    int deAte[2]; // an inclusive range, {0, 0} when none
    const char* texto;
};

const Mensagem MensagensErro[] = {
    {{7, 3584, 31001}, {0, 0},
     " Falta de Memoria para completar a Operação !! \nTente fechar alguns Programas ou entao adicionar mais memoria !"},
    {{6}, {0, 0}, "Número demasiado Grande !"},
    {{53}, {0, 0}, "Ficheiro não Encontrado !"},
    {{55}, {0, 0}, "Ficheiro já Aberto !"},
    {{58}, {0, 0}, "Ficheiro já Existe !"},
    {{61, 3026, 3559, 3575}, {0, 0}, "Disco Cheio \nTente Limpar alguns ficheiros !"},
    {{68}, {0, 0}, "Dispositivo não Encontrado !"},
    {{70}, {0, 0}, "Permissão não concedida. "},
    {{94}, {0, 0}, "Campo com valor Nulo"},
    {{482}, {0, 0}, "Erro de Impressora"},
    {{3005}, {0, 0}, "Base de Dados Inválida ! \nTente reparar a Base de Dados."},
    {{3006}, {0, 0}, "Base de Dados aberta em modo exclusivo por outro utilizador"},
    {{3008, 3009}, {0, 0}, "Tabela aberta em modo exclusivo por outro utilizador"},
    {{3010}, {0, 0}, "a Tabela já existe"},
    {{3014}, {0, 0}, "Não posso abrir mais tabelas"},
    {{3015}, {0, 0}, "Indexado invalido para a Tabela"},
    {{3022}, {0, 0}, "Chave duplicada no indexado."},
    {{3024}, {0, 0}, "Não encontro o Ficheiro"},
    {{3036}, {0, 0}, "A Base de Dados Atingiu o limite máximo"},
    {{3040}, {0, 0}, "Erro de I/O no Disco"},
    {{3041}, {0, 0}, "Base de Dados desactualizada"},
    {{3043}, {0, 0}, "Erro de Rede ou de Disco"},
    {{3046, 3051, 3202, 3211, 3212, 3218}, {3186, 3189}, "Ficheiro bloqueado por outro utilizador"},
    {{}, {3260, 3262}, "Ficheiro bloqueado por outro utilizador"},
    {{3056}, {0, 0}, "Impossivel Reparar a Base de Dados"},
    {{3183}, {0, 0}, "Falta de Espaco no disco temporario"},
    {{3376}, {0, 0}, "A Tabela não existe !"},
    {{3428}, {0, 0}, "Ocorreu um problema na Base de Dados !\nTente Reparar a Base de Dados."},
    {{3566}, {0, 0}, "Erro de NetWork"},
};

} // namespace

// Walks the table from the top and returns the first row that lists the number or whose range
// holds it. The texts are UTF-8 literals, hence fromUtf8.
QString MensagemErro(int numero)
{
    for (const Mensagem& m : MensagensErro) {
        for (int n : m.numeros) {
            if (n == numero)
                return QString::fromUtf8(m.texto);
        }
        // Without the test for 0, the number 0 would fall inside the {0, 0} of the first row and
        // get its text.
        if (m.deAte[1] != 0 && numero >= m.deAte[0] && numero <= m.deAte[1])
            return QString::fromUtf8(m.texto);
    }
    return {};
}

namespace {

QString textoErro(int numero, const QString& descricao)
{
    if (numero <= 0)
        return {};
    const QString texto = MensagemErro(numero);
    if (!texto.isEmpty())
        return texto;
    // With no table text and no description, 9999 gives "Erro 9999".
    return descricao.isEmpty() ? QStringLiteral("Erro %1").arg(numero) : descricao;
}

} // namespace

void MostraErro(int numero, const QString& descricao)
{
    const QString texto = textoErro(numero, descricao);
    if (!texto.isEmpty())
        Dialogo::mensagem(Dialogo::Icone::Critico, texto);
}

// Puts the detail on a second line only when the table has a text for the number and the detail is
// marked visible. Otherwise textoErro decides, where the detail serves as the description and so
// shows only for a number the table lacks.
QString TextoErro(const ErroBD& erro)
{
    const QString texto = MensagemErro(erro.numero());
    if (erro.numero() > 0 && erro.detalheVisivel() && !texto.isEmpty() && !erro.detalhe().isEmpty())
        return texto + u'\n' + erro.detalhe();
    return textoErro(erro.numero(), erro.detalhe());
}

void MostraErro(const ErroBD& erro)
{
    const QString texto = TextoErro(erro);
    if (!texto.isEmpty())
        Dialogo::mensagem(Dialogo::Icone::Critico, texto);
}
