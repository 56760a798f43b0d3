/*
 * Turns prepared sheets of cells into an .xlsx file in two stages: libxlsxwriter composes the
 * workbook in a scratch folder, then its bytes replace the destination through a QSaveFile. Errors
 * travel as text, where an empty string means success, so each stage runs only if the one before
 * returned nothing. While the workbook is open, cells that look alike share one format object.
 */
#include "maps/ui/EscritaLivroSubsidios.h"

#include "core/ErroFicheiro.h"

#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <tuple>

namespace EscritaLivroSubsidios {

namespace {

using LivroSubsidios::Alinhamento;
using LivroSubsidios::Celula;

// An empty result means no error, and callers test for just that. Codes not listed fall through to
// the general sentence at the end.
QString razao(lxw_error erro)
{
    switch (erro) {
    case LXW_NO_ERROR:
        return {};
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("Não há memória suficiente.");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("Não foi possível compor o ficheiro na pasta temporária: o disco pode estar cheio.");
    default:
        break;
    }
    return QStringLiteral("O conteúdo do mapa não pôde ser escrito no ficheiro.");
}

// One format per look, as the workbook keeps them.
class Formatos {
public:
    explicit Formatos(lxw_workbook* livro) : livro_(livro) {}

    // The key must hold every cell property used below: one left out would give a cell the look of
    // another. The workbook owns the formats, so the pointers are good only until it is closed.
    lxw_format* de(const Celula& c)
    {
        const auto chave = std::make_tuple(c.tamanho, c.negrito, c.bordas, c.quebra, int(c.alinhamento), c.formato);
        if (const auto f = formatos_.constFind(chave); f != formatos_.cend())
            return *f;
        lxw_format* f = workbook_add_format(livro_);
        format_set_font_size(f, c.tamanho);
        if (c.negrito)
            format_set_bold(f);
        if (c.bordas)
            format_set_border(f, LXW_BORDER_THIN);
        // Vertical and horizontal alignment are kept apart by the library, so the horizontal one
        // set next does not undo the top alignment.
        if (c.quebra) {
            format_set_text_wrap(f);
            format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        }
        if (c.alinhamento == Alinhamento::Centro)
            format_set_align(f, LXW_ALIGN_CENTER);
        else if (c.alinhamento == Alinhamento::Direita)
            format_set_align(f, LXW_ALIGN_RIGHT);
        if (!c.formato.isEmpty())
            format_set_num_format(f, c.formato.toUtf8().constData());
        formatos_.insert(chave, f);
        return f;
    }

private:
    lxw_workbook* livro_;
    QMap<std::tuple<double, bool, bool, bool, int, QString>, lxw_format*> formatos_;
};

lxw_error escreveCelula(lxw_worksheet* folha, const Celula& c, lxw_format* f)
{
    // Cells count rows from 1 and columns from 0, while the library counts both from 0: row 1,
    // column 0 is A1.
    const auto linha = lxw_row_t(c.linha - 1);
    const auto coluna = lxw_col_t(c.coluna);
    // Only a double becomes a number; a value of another type, an integer included, is written as
    // its text.
    if (c.valor.typeId() == QMetaType::Double)
        return worksheet_write_number(folha, linha, coluna, c.valor.toDouble(), f);
    const QByteArray texto = c.valor.toString().toUtf8();
    // A blank cell is still written for the sake of its format, so an empty box keeps its border.
    if (texto.isEmpty())
        return worksheet_write_blank(folha, linha, coluna, f);
    return worksheet_write_string(folha, linha, coluna, texto.constData(), f);
}

// Writes the workbook to a file of its own; the reason when it fails.
QString escreveLivro(const std::vector<LivroSubsidios::Folha>& folhas, const QString& caminho)
{
    lxw_workbook* livro = workbook_new(QFile::encodeName(caminho).constData());
    if (!livro)
        return razao(LXW_ERROR_CREATING_XLSX_FILE);
    Formatos formatos(livro);
    lxw_error erro = LXW_NO_ERROR;
    for (const LivroSubsidios::Folha& f : folhas) {
        // The library gives null for a name it refuses, such as a duplicate or one over 31
        // characters. The loop is left by break, not return, so that the workbook is still closed
        // and freed.
        lxw_worksheet* folha = workbook_add_worksheet(livro, f.nome.toUtf8().constData());
        if (!folha) {
            erro = LXW_ERROR_PARAMETER_VALIDATION;
            break;
        }
        for (std::size_t c = 0; c < f.larguras.size() && erro == LXW_NO_ERROR; ++c)
            erro = worksheet_set_column(folha, lxw_col_t(c), lxw_col_t(c), f.larguras[c], nullptr);
        for (const Celula& c : f.celulas) {
            if (erro != LXW_NO_ERROR)
                break;
            erro = escreveCelula(folha, c, formatos.de(c));
        }
        if (erro != LXW_NO_ERROR)
            break;
    }
    // Closing frees the workbook in every case; it writes only what was
    // made whole.
    const lxw_error fecho = workbook_close(livro);
    // The first failure while filling the sheets is the cause to report; the result of closing
    // counts only when there was none.
    return razao(erro != LXW_NO_ERROR ? erro : fecho);
}

} // namespace

QString grava(const std::vector<LivroSubsidios::Folha>& folhas, const QString& caminho)
{
    // The library writes a file by its name alone: it is made in a scratch
    // folder, then copied over the destination in one step.
    const QTemporaryDir rascunho;
    if (!rascunho.isValid())
        return razao(LXW_ERROR_CREATING_TMPFILE);
    // A fixed name cannot clash, as the folder is new for each call; the folder goes when this
    // function returns.
    const QString feito = rascunho.filePath(QStringLiteral("livro.xlsx"));
    if (const QString erro = escreveLivro(folhas, feito); !erro.isEmpty())
        return erro;
    QFile origem(feito);
    if (!origem.open(QIODevice::ReadOnly))
        return textoErroFicheiro(origem.error(), feito, false);
    const QByteArray conteudo = origem.readAll();
    QSaveFile destino(caminho);
    // Until commit the bytes go to a temporary file, so a return before it leaves an existing
    // destination untouched.
    if (!destino.open(QIODevice::WriteOnly))
        return textoErroFicheiro(destino.error(), caminho, true);
    // A short write counts as a failure even when the device reports no error; a write error is
    // then named, so that the message has a cause.
    if (destino.write(conteudo) != conteudo.size() || !destino.commit())
        return textoErroFicheiro(destino.error() == QFileDevice::NoError ? QFileDevice::WriteError : destino.error(),
                                 caminho, true);
    return {};
}

} // namespace EscritaLivroSubsidios
