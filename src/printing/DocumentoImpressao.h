#pragma once

#include "printing/PaginaImpressa.h"

#include <QString>
#include <QStringList>

#include <vector>

// A recorded document: its pages in order. Everything that shows, prints,
// exports or searches a document reads it from here.
class DocumentoImpressao {
public:
    QString nome;

    int numeroPaginas() const { return int(paginas_.size()); }
    bool vazio() const { return paginas_.empty(); }
    // Pages count from 1.
    PaginaImpressa& pagina(int n) { return paginas_.at(std::size_t(n - 1)); }
    const PaginaImpressa& pagina(int n) const { return paginas_.at(std::size_t(n - 1)); }

    PaginaImpressa& acrescentaPagina(QSizeF papel);
    void limpa() { paginas_.clear(); }

    // The texts of page n in the order they were recorded.
    QStringList textos(int n) const;

    // Grows whenever a page gains an item, so that views know to redraw.
    quint64 revisao() const { return revisao_; }
    void alterado() { ++revisao_; }

private:
    std::vector<PaginaImpressa> paginas_;
    quint64 revisao_ = 0;
};
