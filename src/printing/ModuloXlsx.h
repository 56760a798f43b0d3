#pragma once

#include <QtPlugin>

#include <xlsxwriter.h>

// The spreadsheet library, built as a plug-in of its own (publ_xlsx, loaded
// through Modulo): the program maps libxlsxwriter and the compression and
// cryptography libraries it brings only once a workbook is written. The
// program calls the library's functions by their own names; XlsxAPedido.cpp
// defines them, each going to the plug-in's.

// The library's functions the program uses.
struct FuncoesXlsx {
    decltype(&::workbook_new) workbook_new;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_close) workbook_close;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_blank) worksheet_write_blank;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::format_set_align) format_set_align;
    decltype(&::format_set_bold) format_set_bold;
    decltype(&::format_set_border) format_set_border;
    decltype(&::format_set_font_size) format_set_font_size;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::format_set_text_wrap) format_set_text_wrap;
};

class ModuloXlsx {
public:
    virtual ~ModuloXlsx() = default;
    virtual const FuncoesXlsx& funcoes() const = 0;
};

#define ModuloXlsx_iid "pt.publ.ModuloXlsx/1"
Q_DECLARE_INTERFACE(ModuloXlsx, ModuloXlsx_iid)
