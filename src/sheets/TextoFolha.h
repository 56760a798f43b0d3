#pragma once

#include "core/RegistoCarregado.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The special text of a payment sheet (FolhaTexto), as its editor reads it
// once when it opens and writes it back. The stored text joins its lines
// with "\r\n", as the printed observations page splits them; the editor's
// text joins them with "\n".
class TextoFolha {
public:
    // The text of the sheet's first row; an empty text when it has none.
    // Throws ErroBD when the table cannot be read.
    static TextoFolha le(QSqlDatabase& db, const QString& folha);

    const QString& folha() const { return folha_; }
    const QString& texto() const { return texto_; }
    // The sheet had a row when the text was read.
    bool existia() const { return carregado_.has_value(); }

    // Stores the text for the sheet: every row of the sheet takes it, or one
    // row is added when it had none. A text that is empty or of blanks only
    // deletes the sheet's rows instead, since a blank text counts as none.
    // Writes only if the sheet's rows are as they were read; otherwise throws
    // ErroBD::FicheiroBloqueado and writes nothing.
    void grava(QSqlDatabase& db, const QString& texto) const;

    // "\r\n", "\r" or "\n" between lines, as the editor and the table have them.
    static QString paraEditor(const QString& guardado);
    static QString paraGuardar(const QString& editado);

private:
    TextoFolha(QString folha, QString texto, std::optional<RegistoCarregado> carregado);

    QString folha_;
    QString texto_;
    std::optional<RegistoCarregado> carregado_;
};
