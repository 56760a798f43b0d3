#pragma once

#include "core/RegistoCarregado.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The ten observation lines a payment sheet carries for one heading and
// supplier of its lines (folhaobs), or for the whole sheet (FolhaObsGeral),
// as their editor reads them once when it opens and stores them when it
// closes. Neither table has a unique key: the first row of a key is the
// one read and written, and a row is added only when the key has none.
class ObservacoesFolha {
public:
    static constexpr int NumLinhas = 10;
    static constexpr int TamanhoLinha = 80;

    struct Chave {
        QString folha;
        QString rubrica;    // both empty for the general observations
        QString fornecedor;
        bool geral = false;

        static Chave porFornecedor(const QString& folha, const QString& rubrica, const QString& fornecedor)
        {
            return {folha, rubrica, fornecedor, false};
        }
        static Chave gerais(const QString& folha) { return {folha, {}, {}, true}; }
    };

    // The lines of the key's first row; ten empty lines when it has none (a
    // Null line reads as empty). Throws ErroBD when the table cannot be read.
    static ObservacoesFolha le(QSqlDatabase& db, const Chave& chave);

    const Chave& chave() const { return chave_; }
    const QStringList& linhas() const { return linhas_; }
    // No row had the key when the lines were read.
    bool nova() const { return !carregado_.has_value(); }

    // Stores the ten lines as they stand, blanks included (missing ones as
    // empty texts): the row read is rewritten, or a row added when there was
    // none or it has since been deleted. Throws ErroBD::FicheiroBloqueado,
    // writing nothing, when another station changed the row since it was
    // read or added one for a key that had none.
    void grava(QSqlDatabase& db, const QStringList& linhas) const;

    // The heading and supplier of a sheet line's document: those of the
    // document's first movfolha line, in whatever sheet it is; none when the
    // document has no line.
    struct RubricaFornecedor {
        QString rubrica;
        QString fornecedor;
    };
    static std::optional<RubricaFornecedor> daLinha(QSqlDatabase& db, const QString& tipfact,
                                                     const QString& numfact, const QString& fornecedor);

private:
    ObservacoesFolha(Chave chave, QStringList linhas, std::optional<RegistoCarregado> carregado);

    Chave chave_;
    QStringList linhas_;
    std::optional<RegistoCarregado> carregado_;
};
