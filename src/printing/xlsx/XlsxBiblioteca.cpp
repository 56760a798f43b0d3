/*
 * Hands out one table of the spreadsheet library's function addresses, built on the first call and
 * shared afterwards; entries go by position, so their order must match FuncoesXlsx.
 */
#include "printing/xlsx/XlsxBiblioteca.h"

const FuncoesXlsx& XlsxBiblioteca::funcoes() const
{
    static const FuncoesXlsx f{
        &::workbook_new,         &::workbook_add_worksheet, &::workbook_add_format,   &::workbook_close,
        &::worksheet_write_string, &::worksheet_write_number, &::worksheet_write_blank, &::worksheet_set_column,
        &::format_set_align,     &::format_set_bold,        &::format_set_border,     &::format_set_font_size,
        &::format_set_num_format, &::format_set_text_wrap,
    };
    return f;
}
