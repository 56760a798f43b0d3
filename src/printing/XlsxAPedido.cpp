// The spreadsheet library's functions the program calls, each going to the
// plug-in's (ModuloXlsx.h), loaded by the first workbook made.
#include "printing/ModuloXlsx.h"

#include "core/ErroBD.h"
#include "core/Modulo.h"

#include <QtGlobal>

namespace {

// The plug-in's functions; null when it cannot be loaded (said in the log).
const FuncoesXlsx* carrega()
{
    try {
        const FuncoesXlsx& f = Modulo::carrega<ModuloXlsx>(QStringLiteral("publ_xlsx"))->funcoes();
        // A plug-in that found these very functions would call itself.
        if (f.workbook_new == &::workbook_new) {
            qWarning("O módulo publ_xlsx não tem a biblioteca das folhas de cálculo");
            return nullptr;
        }
        return &f;
    } catch (const ErroBD& e) {
        qWarning("%s", qPrintable(e.detalhe()));
        return nullptr;
    }
}

const FuncoesXlsx* funcoes()
{
    static const FuncoesXlsx* f = carrega();
    return f;
}

// Every other function takes what workbook_new made, so the plug-in is there.
const FuncoesXlsx& f() { return *funcoes(); }

} // namespace

lxw_workbook* workbook_new(const char* filename)
{
    // Without the plug-in no workbook is made: the caller says the file
    // could not be created.
    const FuncoesXlsx* x = funcoes();
    return x ? x->workbook_new(filename) : nullptr;
}

lxw_worksheet* workbook_add_worksheet(lxw_workbook* workbook, const char* sheetname)
{
    return f().workbook_add_worksheet(workbook, sheetname);
}

lxw_format* workbook_add_format(lxw_workbook* workbook) { return f().workbook_add_format(workbook); }

lxw_error workbook_close(lxw_workbook* workbook) { return f().workbook_close(workbook); }

lxw_error worksheet_write_string(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col, const char* string,
                                 lxw_format* format)
{
    return f().worksheet_write_string(worksheet, row, col, string, format);
}

lxw_error worksheet_write_number(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col, double number,
                                 lxw_format* format)
{
    return f().worksheet_write_number(worksheet, row, col, number, format);
}

lxw_error worksheet_write_blank(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t col, lxw_format* format)
{
    return f().worksheet_write_blank(worksheet, row, col, format);
}

lxw_error worksheet_set_column(lxw_worksheet* worksheet, lxw_col_t first_col, lxw_col_t last_col, double width,
                               lxw_format* format)
{
    return f().worksheet_set_column(worksheet, first_col, last_col, width, format);
}

void format_set_align(lxw_format* format, uint8_t alignment) { f().format_set_align(format, alignment); }

void format_set_bold(lxw_format* format) { f().format_set_bold(format); }

void format_set_border(lxw_format* format, uint8_t style) { f().format_set_border(format, style); }

void format_set_font_size(lxw_format* format, double size) { f().format_set_font_size(format, size); }

void format_set_num_format(lxw_format* format, const char* num_format) { f().format_set_num_format(format, num_format); }

void format_set_text_wrap(lxw_format* format) { f().format_set_text_wrap(format); }
